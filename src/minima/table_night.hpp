// What the observing and minima tables know of one star on one night.
#pragma once

#include <array>
#include <optional>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"
#include "minima/catalogue.hpp"
#include "minima/minima.hpp"
#include "minima/observing_runs.hpp"
#include "site/site.hpp"

namespace nocta {

struct TableNight {
    NauticalNight night;  // nautical dusk and dawn (12 h and 36 h in polar night)
    NightWindow window;   // the date's night window, from which the Moon is sampled
    ObservingRuns runs;
    // The star's phase at the start and the end of each run; absent for a run
    // that is absent and for a star without a period.
    struct RunPhases {
        std::optional<double> start, end;
    };
    std::array<RunPhases, 2> phases{};
};

// tableNight: the night, the runs and their phases for one date.
//
// Given:
//   jd    ReducedJD of 0h UT of the date
//   day   the date's day record
//   site  the observing site (latitude, longitude, minimum altitude)
//   star  the star (by-name reading)
// Returned:
//   nothing when the Sun never gets 12 degrees down or the star has no run
//   that night; otherwise the night's values.
// Notes:
//   The Moon is not sampled here: the minima table does not show it, and its
//   series is most of a night's work.  The observing table asks tableMoon.
std::optional<TableNight> tableNight(ReducedJD jd, const DayRecord& day, const Site& site,
                                     const CatalogueEntry& star);

// The Moon's last rise, culmination and set in the whole dark part of a
// table night, UT rounded to the minute; each absent when there is none.
struct TableMoon {
    std::optional<HourMinute> rise, culmination, set;
};

// tableMoon: the Moon's events of a night that tableNight gave.
//
// Given:
//   jd     ReducedJD of 0h UT of the date
//   day    the date's day record
//   site   the observing site (latitude, longitude)
//   night  tableNight's values of the same date
// Returned:
//   the events in the dark hours from dusk to dawn, however long the night.
TableMoon tableMoon(ReducedJD jd, const DayRecord& day, const Site& site, const TableNight& night);

}  // namespace nocta
