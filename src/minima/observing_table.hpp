// Menu choices 3 and 4: the observing table and the minima table of one star.
#pragma once

#include "platform/platform.hpp"

namespace nocta {

// The dialogue (output file, date range, star) and the table written into a
// new file of the working directory.  mode 1: the observing table, one line
// per night in which the star is up in the dark; mode 2: the minima table,
// the nights with whole minima inside a run.  latitude and minAltitude in
// radians, longitudeWest in degrees positive west.  An empty file name
// returns to the menu; a star not in the catalogue or never high enough
// there, or the end of the input before the star, leaves no file.
void writeObservingTable(Platform& platform, double latitude, double longitudeWest,
                         double minAltitude, int mode);

}  // namespace nocta
