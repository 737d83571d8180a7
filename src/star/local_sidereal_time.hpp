// Local mean sidereal time of a moment at the site.
#pragma once

#include "calendar/julian_date.hpp"

namespace nocta {

// Given:
//   jd             the moment, ReducedJD (UT)
//   ut             hours of UT since 0h UT of the moment's date
//   longitudeWest  site longitude, degrees, positive west of Greenwich
// Returned:
//   local sidereal time, hours, 0 <= value < 24
// Notes:
//   Greenwich sidereal time at 0h UT of the date plus the UT hours: the
//   0h value already grows with the day fraction of jd at the sidereal
//   excess, so the sum runs at the sidereal rate.  East of Greenwich the sum
//   can pass 48 h, hence the full reduction.
double localSiderealTime(ReducedJD jd, double ut, double longitudeWest);

}  // namespace nocta
