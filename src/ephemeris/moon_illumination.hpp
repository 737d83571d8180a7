// The illuminated fraction of the Moon's disc.
#pragma once

namespace nocta {

// The Moon's mean distance from the Earth's centre, astronomical units
// (384,400 km / 149,597,870.7 km).
inline constexpr double kMoonMeanDistanceAu = 384400.0 / 149597870.7;

// moonIlluminatedFraction: the fraction of the Moon's disc lit by the Sun,
// as seen from the Earth's centre.
//
// Given:
//   sunRa, sunDec    the Sun's geocentric direction: hours, degrees
//   moonRa, moonDec  the Moon's, likewise
//   sunDistance      the Earth-Sun distance, AU
//   moonDistance     the Earth-Moon distance, AU
// Returned:
//   k, 0 (new Moon) to 1 (full Moon).
// Notes:
//   1. The elongation psi of the Moon from the Sun gives the phase angle i
//      (Sun-Moon-Earth) in the plane of the three bodies:
//      tan i = R sin psi / (d - R cos psi), R the Sun's and d the Moon's
//      distance; then k = (1 + cos i) / 2 (Meeus, Astronomical Algorithms,
//      chapter 48).
//   2. The year files hold no Moon distance: callers pass
//      kMoonMeanDistanceAu.  The true distance differs from it by at most
//      7 per cent, which moves i by under 0.0002 rad and k by under 0.0001;
//      taking i = 180 degrees - psi outright would err by up to 0.0013 in k.
//   3. An error e (radians) in either direction moves k by at most e / 2:
//      the year file's few arcminutes give about 0.001.
double moonIlluminatedFraction(double sunRa, double sunDec, double moonRa, double moonDec, double sunDistance,
                               double moonDistance);

}  // namespace nocta
