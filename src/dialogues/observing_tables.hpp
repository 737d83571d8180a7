// Menu choices 3 and 4: the observing table and the minima table of one star.
#pragma once

#include "dialogues/table_records.hpp"
#include "platform/platform.hpp"
#include "site/site.hpp"

namespace nocta {

// The dialogue (output file, date range, star) and the table written into a
// new file of the working directory.  An empty file name returns to the
// menu; a star not in the catalogue or never high enough at the site, or
// the end of the input before the star, leaves no file.
void writeObservingTable(Platform& platform, const Site& site, TableKind kind);

}  // namespace nocta
