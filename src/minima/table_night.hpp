// What the observing and minima tables know of one star on one night.
#pragma once

#include <array>
#include <optional>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"
#include "catalogue/catalogue.hpp"
#include "minima/minima.hpp"
#include "minima/observing_runs.hpp"
#include "site/site.hpp"

namespace nocta {

struct TableNight {
    NauticalNight night;  // nautical dusk and dawn (12 h and 36 h in polar night)
    NightWindow window;   // the date's night window, from which the Moon is sampled
    ObservingRuns runs;
};

// tableNight: the night and the star's runs for one date.
//
// Given:
//   jd    ReducedJD of 0h UT of the date
//   day   the date's day record
//   site  the observing site (latitude, longitude)
//   star  the star's geometry at the site (runGeometry with the site's
//         minimum altitude), worked out once for all dates of a table
// Returned:
//   nothing when the Sun never gets 12 degrees down or the star has no run
//   that night; otherwise the night's values.
// Notes:
//   What only some lines show is left to the line that shows it: the Moon
//   (tableMoon; the minima table does not show it, and its series is most
//   of a night's work) and the phases at the ends of the runs (runPhases;
//   the minima table shows them only for the nights of its minima).
std::optional<TableNight> tableNight(ReducedJD jd, const DayRecord& day, const Site& site,
                                     const RunGeometry& star);

// The star's phase at the start and the end of each run; absent for a run
// that is absent and for a star without a period.
struct RunPhases {
    std::optional<double> start, end;
};
using TablePhases = std::array<RunPhases, 2>;

// runPhases: the phases at the ends of a night's runs.
//
// Given:
//   jd         ReducedJD of 0h UT of the date
//   lightTime  the star's light time of the date, days (heliocentricCorrection
//              with the date's Earth)
//   star       the star
//   night      tableNight's values of the same date
// Returned:
//   the phases (0 at a primary minimum) at the unreduced start and end of
//   each run.
TablePhases runPhases(ReducedJD jd, double lightTime, const CatalogueEntry& star, const TableNight& night);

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
