// Almanac values of the command line computed with ERFA, where the menu
// keeps its own formulas: the Greenwich mean sidereal time and the Moon's
// age since new Moon.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"

namespace nocta {

// greenwichMeanSiderealHours: the Greenwich mean sidereal time of a moment.
//
// Given:
//   utc  the moment, ReducedJD of UTC
// Returned:
//   hours, 0 to 24; nothing before 1960 (see erfaMoment)
// Notes:
//   IAU 2006 (eraGmst06) with UT1 taken as UTC: |UT1 - UTC| < 0.9 s, which
//   shifts the value by as much.  The menu's formula gives 0.53 s more at
//   0h UT in 2027.
std::optional<double> greenwichMeanSiderealHours(ReducedJD utc);

// moonAgeDays: the days since the last new Moon before a moment.
//
// Given:
//   utc  the moment, ReducedJD of UTC
// Returned:
//   days, 0 to about 29.9; nothing before 1960 (see erfaMoment)
// Notes:
//   1. The new Moon is the moment the Moon's and the Sun's geocentric
//      apparent ecliptic longitudes are equal: the Moon from eraMoon98
//      (about 10" in longitude, 20 s of time), the Sun from eraEpv00 at the
//      time its light left it (8.3 min earlier, its aberration of 20"), both
//      in the ecliptic and equinox of date (eraEcm06; nutation moves both
//      alike).  Found by secant steps to 1e-8 rad (0.03 s).
//   2. The menu's age is another quantity: the difference of the right
//      ascensions of the Moon and the Sun as a share of the synodic month,
//      up to 1.2 days off the true age.
std::optional<double> moonAgeDays(ReducedJD utc);

}  // namespace nocta
