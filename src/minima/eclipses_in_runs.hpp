// Every minimum of a star whose eclipse reaches into the observing runs of
// a night, with how much of the eclipse each run holds.
#pragma once

#include <cstddef>
#include <vector>

#include "calendar/julian_date.hpp"
#include "catalogue/catalogue.hpp"
#include "minima/observing_runs.hpp"

namespace nocta {

struct EclipseInRun {
    std::size_t run = 0;      // 0 or 1
    double epochNumber = 0;   // E: whole for a primary, E + 0.5 for a secondary
    double time = 0;          // the minimum, geocentric ReducedJD
    bool minimumInside = false;  // the minimum itself strictly inside the run
    // The share of the eclipse, minimum +- half-width x period, inside the
    // run, 0..1; for a star without a half-width 1 when the minimum is
    // inside, else 0.
    double insideFraction = 0;
};

// eclipsesInRuns: the minima whose eclipse overlaps a run of the night.
//
// Given:
//   jd0        ReducedJD of 0h UT of the night's date
//   runs       the night's observing runs of the star
//   star       its ephemeris (heliocentric epoch, period) and half-width
//   lightTime  the star's light time of the date, days
//              (heliocentricCorrection with the date's Earth)
// Returned:
//   run by run, in time order, every minimum whose eclipse has a part
//   inside the run (for a star without a half-width, whose minimum lies
//   strictly inside it); nothing for a star without a period.
// Notes:
//   Run and eclipse are compared on one scale: the light time is that of
//   the date, as for predictMinima, and the minima are counted from the
//   same base minimum (the last primary at or before the run's start), so a
//   minimum predictMinima also lists has the very same time.  Unlike
//   predictMinima, every half-period of the run is looked at, also before
//   the base minimum: as many as the run holds (the caller keeps periods
//   to those of eclipsing binaries).
std::vector<EclipseInRun> eclipsesInRuns(ReducedJD jd0, const ObservingRuns& runs, const CatalogueEntry& star,
                                         double lightTime);

}  // namespace nocta
