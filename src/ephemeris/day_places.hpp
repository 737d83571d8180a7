// The Sun's and the Moon's geocentric places at a moment, from one day
// record of a year file.
#pragma once

#include "calendar/equatorial_direction.hpp"
#include "ephemeris/day_record.hpp"

namespace nocta {

// moonPlaceAt: the Moon's geocentric place x days after the record's central
// instant (0h UT of its day).
//
// Given:
//   moon  the record's MoonCoefficients
//   x     days after the central instant, normally -1 to +1.5
// Returned:
//   right ascension in hours and declination in degrees, from the parabola
//   through the record's three daily samples.
// Notes:
//   The right ascension is not reduced: it may exceed 24 hours when the
//   record carries the Moon across 0h, as the altitude series use it.  The
//   altitude series of the Moon's events evaluate this same function.
//   Accuracy: within half a day of the central instant (|x| <= 0.5, the
//   record of the day nearest the moment) 1.25 times the year file's error
//   at the samples plus the parabola's own: at most 5.0' from ERFA's Moon
//   in 2026 and 8.2' in 2099 (measured 4.4' and 6.6').  The parabola's own
//   error grows fast beyond that: 5.4' at x = 1.25 and 14' at x = 1.5.
EquatorialDirection moonPlaceAt(const MoonCoefficients& moon, double x);

// sunPlaceAt: the Sun's geocentric place x days after the central instant.
//
// Given:
//   sun  the record's SunDaily
//   x    days after the central instant, 0 to 1 (a night: up to 1.5)
// Returned:
//   right ascension (hours, reduced into 0..24) and declination (degrees),
//   linear between the record's two daily values.
// Notes:
//   The Sun moves about 1 degree a day; the line's error is below 10
//   arcseconds within the day.
EquatorialDirection sunPlaceAt(const SunDaily& sun, double x);

// moonAltitudeAt: the Moon's geocentric altitude from its place.
//
// Given:
//   place          moonPlaceAt's place (its right ascension may pass 24 h)
//   localSidereal  the site's local sidereal time of the moment, hours
//   sinLatitude    sine and cosine of the site's latitude
//   cosLatitude
// Returned:
//   radians, no refraction or parallax.
// Notes:
//   The hour angle is taken a day back, for a right ascension past 24 h.
//   The Moon's event series and its altitude at a moment both use this,
//   so that the two agree to the bit.
double moonAltitudeAt(const EquatorialDirection& place, double localSidereal, double sinLatitude, double cosLatitude);

}  // namespace nocta
