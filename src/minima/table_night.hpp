// What the observing and minima tables know of one star on one night.
#pragma once

#include <array>
#include <optional>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/sun_events.hpp"
#include "minima/catalogue.hpp"
#include "minima/minima.hpp"
#include "minima/observing_runs.hpp"
#include "site/site.hpp"

namespace nocta {

struct TableNight {
    NauticalNight night;  // nautical dusk and dawn (12 h and 36 h in polar night)
    // The Moon's last rise, culmination and set in the whole dark part, UT
    // rounded to the minute; each absent when there is none.
    std::optional<HourMinute> moonRise, moonCulmination, moonSet;
    ObservingRuns runs;
    // The star's phase at the start and the end of each run; absent for a run
    // that is absent and for a star without a period.
    struct RunPhases {
        std::optional<double> start, end;
    };
    std::array<RunPhases, 2> phases{};
};

// tableNight: the night, the Moon, the runs and their phases for one date.
//
// Given:
//   jd    ReducedJD of 0h UT of the date
//   day   the date's day record
//   site  the observing site (latitude, longitude, minimum altitude)
//   star  the star (by-name reading)
// Returned:
//   nothing when the Sun never gets 12 degrees down or the star has no run
//   that night; otherwise the night's values.
std::optional<TableNight> tableNight(ReducedJD jd, const DayRecord& day, const Site& site,
                                     const CatalogueEntry& star);

}  // namespace nocta
