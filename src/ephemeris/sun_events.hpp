// The Sun's rise, set and twilights at the site.
#pragma once

#include <array>
#include <optional>

#include "ephemeris/day_record.hpp"

namespace nocta {

// The side of an altitude the Sun keeps all day on a date on which it does
// not cross it.
enum class SunStays {
    above,  // no set, no end of twilight
    below,  // it never gets that high
};

// The Sun's two passages of one altitude, hours of UT after 0h UT of the
// date: the evening one after the transit (possibly above 24), the morning
// one before it (possibly negative).
struct SunPassages {
    double evening = 0, morning = 0;
};

struct AltitudeEvents {
    std::optional<SunPassages> passages;  // when the Sun crosses the altitude
    SunStays stays = SunStays::above;     // otherwise, the side it keeps

    bool alwaysAbove() const { return !passages && stays == SunStays::above; }
    bool alwaysBelow() const { return !passages && stays == SunStays::below; }
};

// The four altitudes: -0.8333333 (the horizon), -6, -12 and -18 degrees.
inline constexpr int kSunAltitudes = 4;
struct SunEventTimes {
    std::array<AltitudeEvents, kSunAltitudes> altitudes{};

    const AltitudeEvents& horizon() const { return altitudes[0]; }
    const AltitudeEvents& civil() const { return altitudes[1]; }
    const AltitudeEvents& nautical() const { return altitudes[2]; }
    const AltitudeEvents& astronomical() const { return altitudes[3]; }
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
//   latitudeRadians   site latitude, radians
//   sun        the date's SunDaily; only dec (degrees, at 0h UT) is used
//   transit    the Sun's meridian transit, hours of UT after 0h UT
//   nightSpan  hours; the -12 degree arc above which the night window is
//              the 14-hour one (0 from the tables and the year chart)
// Returned:
//   the passages of each altitude (or the side the Sun keeps) and
//   windowHalfWidth.
// Notes:
//   The declination is held at its 0h UT value for the whole day, and an
//   hour angle is taken as solar time (no sidereal correction), so the times
//   are good to a few minutes.
SunEvents sunEvents(double latitudeRadians, const SunDaily& sun, double transit, double nightSpan);

// The night of the tables and the year chart, hours of UT after 0h UT of
// the date: from nautical dusk to nautical dawn (the morning's time, before
// the transit).
struct NauticalNight {
    double dusk = 0, dawn = 0;
};
// nauticalNight: the night of a date's events; in polar night (the Sun
// always 12 degrees down) from 12 h to 36 h; nothing when the Sun never gets
// 12 degrees down.
std::optional<NauticalNight> nauticalNight(const SunEventTimes& sun);

// sunPassagesOf: the Sun's passages of any altitude, as sunEvents finds
// each of its four (altitudeDegrees / the degrees per radian).
AltitudeEvents sunPassagesOf(double latitudeRadians, const SunDaily& sun, double transit, double altitudeDegrees);

// darkNightOf: the night below one altitude, from its evening passage to
// the morning's; in polar night (the Sun always below it) from 12 h to
// 36 h; nothing when the Sun never gets below it.  nauticalNight is
// darkNightOf(sun.nautical()).
std::optional<NauticalNight> darkNightOf(const AltitudeEvents& level);

// nauticalNightLength: the nightly report's length of the night, hours held
// in 32 bits, from nautical dusk to the dawn a day after the date's morning
// one; 24 when the Sun stays 12 degrees down all day, nothing when it never
// gets that low.
std::optional<float> nauticalNightLength(const SunEventTimes& sun);

}  // namespace nocta
