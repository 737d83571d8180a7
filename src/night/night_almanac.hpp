// The almanac of one date at the site: the numbers of the nightly report
// and the lines of its chart as values, with the Moon of the night.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/sun_events.hpp"
#include "site/site.hpp"

namespace nocta {

// The Sun's passages of one altitude that bound the night: the evening one
// of the date and the next morning's.
struct Twilight {
    double dusk = 0, dawn = 0;
};

// Times are hours of UT after 0h UT of the date: an evening time may pass
// 24, a morning one be negative.
struct NightAlmanac {
    ReducedJD date = 0;          // 0h UT of the date
    double siderealTime = 0;     // Greenwich mean sidereal time at 0h UT, hours, 0..24
    double sunCulmination = 0;   // the Sun's meridian transit
    // The date's sunrise (before the transit) and sunset (after it); none
    // when the Sun stays above or below the horizon all day.
    std::optional<double> sunrise, sunset;
    // Without them, the side of the horizon the Sun keeps all day.
    std::optional<SunStays> sunStays;
    // The night's twilights at -6, -12 and -18 degrees; none where the Sun
    // does not cross that altitude.
    std::optional<Twilight> civil, nautical, astronomical;
    // From nautical dusk to dawn, held in 32 bits; 24 when the Sun stays
    // 12 degrees down, none when it never gets that low.
    std::optional<float> nightHours;
    // The Moon's last rise, culmination and set in the dark of the night,
    // in its hours (after 24 past midnight UT); each none when it has none
    // there.
    std::optional<double> moonrise, moonCulmination, moonset;
    double moonAge = 0;           // days since new Moon, at 0h UT of the next day
    double moonIlluminationAt = 0;  // the Sun's lower culmination: sunCulmination + 12
    double moonIllumination = 0;  // the Moon's illuminated fraction then, 0..1
};

// nightAlmanac: the Sun and the Moon of a date and its night.
//
// Given:
//   date  ReducedJD of 0h UT of the date
//   day   the date's day record
//   site  latitude and longitude
// Returned:
//   the values above.
// Notes:
//   1. The Sun as the nightly report computes it: the transit, the
//      semi-diurnal arcs from the declination at 0h UT.  A dawn is the
//      date's morning passage a day later, the line the night chart draws
//      after the evening's; the night length is the report's.
//   2. The Moon's events as the observing table finds them: samples of the
//      table's night window, searched between nautical dusk and dawn (a
//      polar night from 12 h to 36 h).  None when the Sun never gets 12
//      degrees down.
//   3. The illuminated fraction from the date's record, the Sun's line and
//      the Moon's parabola, at the middle of the night: about 0.001 off
//      (a few arcminutes of the record's Moon).
NightAlmanac nightAlmanac(ReducedJD date, const DayRecord& day, const Site& site);

}  // namespace nocta
