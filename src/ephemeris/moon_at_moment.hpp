// The Moon at one moment of a night: where it stands, how high, how much of
// it is lit.
#pragma once

#include <cmath>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_places.hpp"
#include "ephemeris/day_record.hpp"

namespace nocta {

struct MoonAtMoment {
    EquatorialDirection place;         // geocentric, the year file's frame
    double altitude = 0;           // geocentric, degrees, no refraction
    double illuminatedFraction = 0;  // 0 (new) to 1 (full)
};

// The 0h UT whose record serves a moment best: the nearest one, so that
// the Moon's parabola is used within half a day of its central instant.
// (0h UT ends in .5, so it is the one half a day either side of t).
inline ReducedJD nearestRecordDate(ReducedJD t) { return std::floor(t) + 0.5; }

// moonAtMoment: the Moon's place, altitude and phase at a moment.
//
// Given:
//   jd0            ReducedJD of 0h UT of the record's date
//   day            that date's record
//   t              the moment, ReducedJD (UT); best within half a day of
//                  jd0 (nearestRecordDate)
//   longitudeWestDegrees  degrees, positive west
//   latitudeRadians       radians
// Returned:
//   the place from the record's parabola, the altitude as the night
//   chart's Moon curve computes it, and the illuminated fraction from the
//   record's Sun (its line through the day) and Moon.
// Notes:
//   Accuracy within half a day of jd0: the place as moonPlaceAt says (a few
//   arcminutes), the altitude likewise plus the Moon's parallax, which a
//   geocentric altitude leaves out (up to 1 degree near the horizon), the
//   fraction about 0.001.
MoonAtMoment moonAtMoment(ReducedJD jd0, const DayRecord& day, ReducedJD t, double longitudeWestDegrees, double latitudeRadians);

}  // namespace nocta
