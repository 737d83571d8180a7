// The Sun and the Moon of one night at the site, and the chart of a group
// of stars on it.
#pragma once

#include <array>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"
#include "catalogue/catalogue.hpp"
#include "night/night_chart.hpp"
#include "site/site.hpp"

namespace nocta {

struct NightSky {
    ReducedJD date = 0;    // 0h UT of the date
    double transit = 0;    // the Sun's meridian transit, hours of UT after 0h UT
    SunEvents sun;         // its passages of the four altitudes, the window's half-width
    NightWindow window;    // the hours the chart shows
    MoonEvents moon;       // the Moon's altitude over the window, its events in the dark hours
    double moonAge = 0;    // days since new Moon, at 0h UT of the next day
    std::array<double, 3> earth{};  // the Earth's position, AU, for the light time
};

// nightSky: the night of a date at the site.
//
// Given:
//   date  ReducedJD of 0h UT of the date
//   day   the date's day record
//   site  the site; its night span chooses the window
// Returned:
//   the Sun's transit and passages, the night window, the Moon over it.
// Notes:
//   The Moon's events are looked for between nautical dusk and the next
//   dawn, and not at all when the Sun does not cross -12 degrees.
NightSky nightSky(ReducedJD date, const DayRecord& day, const Site& site);

// nightChart: what the chart of one group of stars shows on that night.
//
// Given:
//   sky    the night
//   group  up to seven stars; the empty slots of a short group stay empty
//   site   the site
// Returned:
//   the chart's series (altitudes, minima, the Moon) and labels.
NightChart nightChart(const NightSky& sky, const StarGroup& group, const Site& site);

}  // namespace nocta
