// The night of a date as the tables count it, the same for every star, and
// the night that begins on an observer's evening.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"
#include "ephemeris/year_file.hpp"
#include "site/site.hpp"

namespace nocta {

// The Sun of a date with no night span, as the tables and the almanac (and
// with it the nightly report's frame) count it.
struct TableSun {
    double transit = 0;                  // the Sun's meridian transit, hours of UT after 0h UT
    SunEvents events;                    // its events with no night span
    std::optional<NauticalNight> night;  // nautical dusk and dawn; nothing when never 12 degrees down
    NightWindow window;                  // the date's night window, from which the Moon is sampled
};

// tableSun: the Sun's transit, events, night and night window of a date.
//
// Given:
//   jd    ReducedJD of 0h UT of the date
//   day   the date's day record
//   site  latitude and longitude
// Returned:
//   the values above.
// Notes:
//   The events are taken with no night span, so the window is the 14-hour
//   one whenever the Sun crosses -12 degrees (the passages do not depend on
//   it).  The night is nauticalNight's: the dawn of the date's own morning,
//   12 h to 36 h in polar night.
TableSun tableSun(ReducedJD jd, const DayRecord& day, const Site& site);

// darkNight: the night of the minima table for a date, for all its stars.
//
// Given:
//   jd    ReducedJD of 0h UT of the date
//   day   the date's day record
//   site  latitude and longitude
// Returned:
//   nautical dusk and dawn as nauticalNight gives them (the dawn of the
//   date's own morning; 12 h to 36 h in polar night); nothing when the Sun
//   never gets 12 degrees down.
// Notes:
//   tableSun's night, as tableNight takes it for one star.
std::optional<NauticalNight> darkNight(ReducedJD jd, const DayRecord& day, const Site& site);

// The night that begins on an evening, as the runs and minima of a star
// take it.
struct EveningNight {
    ReducedJD jd0 = 0;    // 0h UT of the date whose table night it is
    DayRecord day;        // that date's record (the Earth for the minima)
    NauticalNight night;  // dusk and dawn, hours of UT after jd0
};

// eveningNight: the dark night that begins on the local evening of a date.
//
// Given:
//   evening  ReducedJD of 0h UT of the evening's date D
//   days     the year files (D + 1 is read where it is needed)
//   site     latitude and longitude
// Returned:
//   the night and the date it is counted from; nothing when the Sun never
//   gets 12 degrees down on D.
// Notes:
//   1. A table night belongs to evening E when its middle falls, in the
//      site's local mean time, between noon of E and noon of E + 1.
//   2. Where D's dusk comes before 0h UT of D + 1 (Europe, Africa, Asia,
//      Australia but for the longest summer evenings on the Atlantic rim;
//      the Americas on winter evenings; polar night) the table night of D
//      is evening D's: it is taken exactly as the minima table takes it.
//   3. Further west the dusk passes 0h UT and the table night of D is the
//      one that ended on D's morning; evening D's is then the table night
//      of D + 1, when that one is evening D's too.
//   4. Where it is not (the seasons move D + 1's dusk back before 0h UT, or
//      D + 1 is never dark or beyond the served years), the night is D's
//      table night a day on.
//   So every evening has one night and no night is counted twice.
//   5. sunAltitude, degrees, sets how dark the night is: at -12 the
//      tables' nautical night itself, else the night below that altitude
//      found the same way (the declination of 0h UT, solar hours).
// The Sun's altitude of the tables' night, degrees: nautical twilight.
inline constexpr double kNauticalSunAltitude = -12.0;

std::optional<EveningNight> eveningNight(ReducedJD evening, YearFileChannel& days, const Site& site,
                                         double sunAltitude = kNauticalSunAltitude);

}  // namespace nocta
