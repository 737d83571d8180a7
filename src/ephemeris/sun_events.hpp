// The Sun's rise, set and twilights at the site.
#pragma once

#include <array>

#include "ephemeris/day_record.hpp"

namespace nocta {

// Marker of a pair whose altitude the Sun never crosses on the date.
inline constexpr double alwaysAbove = 100.0;   // no set, no end of twilight
inline constexpr double alwaysBelow = -100.0;  // the Sun never gets that high

// Eight times in hours of UT after 0h UT of the date, evening and morning of
// each altitude: -0.8333333 (horizon), -6, -12, -18 degrees.  Evening times
// lie after the transit (possibly above 24), morning times before it
// (possibly negative); a pair holds alwaysAbove or alwaysBelow instead.
struct SunEventTimes {
    std::array<double, 8> t{};

    double sunset() const { return t[0]; }
    double sunrise() const { return t[1]; }
    double civilDusk() const { return t[2]; }
    double civilDawn() const { return t[3]; }
    double nauticalDusk() const { return t[4]; }
    double nauticalDawn() const { return t[5]; }
    double astronomicalDusk() const { return t[6]; }
    double astronomicalDawn() const { return t[7]; }
};

struct SunEvents {
    SunEventTimes times;
    // 7.0: a night window of 14 hours around the lower transit; 12.0: one of
    // 24 hours from 12h UT of the date.
    double windowHalfWidth = 12.0;
};

// sunEvents: when the Sun passes the horizon and the three twilight altitudes.
//
// Given:
//   latitude   site latitude, radians
//   sun        the date's SunDaily; only dec (degrees, at 0h UT) is used
//   transit    the Sun's meridian transit, hours of UT after 0h UT
//   nightSpan  hours; the -12 degree arc above which the night window is
//              the 14-hour one (0 from the tables and the year chart)
// Returned:
//   the eight times and windowHalfWidth.
// Notes:
//   The declination is held at its 0h UT value for the whole day, and an
//   hour angle is taken as solar time (no sidereal correction), so the times
//   are good to a few minutes.
SunEvents sunEvents(double latitude, const SunDaily& sun, double transit, double nightSpan);

}  // namespace nocta
