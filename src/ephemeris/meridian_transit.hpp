// The Sun's meridian transit at the site.
#pragma once

#include "calendar/julian_date.hpp"

namespace nocta {

// meridianTransitUT: the moment of the Sun's upper culmination on a date.
//
// Given:
//   jd            ReducedJD of 0h UT of the date
//   longitudeWestDegrees site longitude, degrees, positive west of Greenwich
//   sunRa         the Sun's right ascension at 0h UT of the date, hours
//   sunRaPerDay   its change over the following day, hours
// Returned:
//   hours of UT after 0h UT of the date, reduced once into 0..24 (0 and 24
//   themselves stay).
// Notes:
//   First-order solution of "local sidereal time = the Sun's right ascension"
//   with both rates taken over the first estimate, which may lie a day away
//   from the transit found: good to about 20 seconds.
double meridianTransitUT(ReducedJD jd, double longitudeWestDegrees, double sunRa, double sunRaPerDay);

}  // namespace nocta
