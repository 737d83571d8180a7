// Phases and predicted minima of an eclipsing binary.
#pragma once

#include <array>
#include <optional>

#include "calendar/julian_date.hpp"
#include "catalogue/catalogue.hpp"
#include "minima/observing_runs.hpp"

namespace nocta {

// starPhase: the photometric phase of the star at a moment.
//
// Given:
//   t      geocentric ReducedJD
//   star   its ephemeris (heliocentric)
//   earth  the Earth's position of the date, AU, equatorial
// Returned:
//   0 <= phase < 1 counted from primary minimum; nothing for a star without
//   a period (0 in the catalogue).
std::optional<double> starPhase(ReducedJD t, const CatalogueEntry& star, const std::array<double, 3>& earth);
// The same with the star's light time of the date given (heliocentricCorrection),
// for the several moments of one night.
std::optional<double> starPhase(ReducedJD t, const CatalogueEntry& star, double lightTime);

struct PredictedMinimum {
    double epochNumber = 0;  // E: whole for a primary, E + 0.5 for a secondary
    double time = 0;         // geocentric ReducedJD
    double altitude = 0;     // the star's geometric altitude, degrees
};

inline constexpr int kMinimaPerRun = 10;

struct MinimaList {
    // slots[j][m - 1]: run j + 1, m half-periods after the run's base minimum
    // (odd m secondary, even m primary); empty when that one is not whole
    // inside the run.
    std::array<std::array<std::optional<PredictedMinimum>, kMinimaPerRun>, 2> slots{};
    int count = 0;
};

// starAltitudeAt: the star's geometric altitude at a moment of a night, as
// the minima table gives it ("height").
//
// Given:
//   t              the moment, ReducedJD (UT)
//   jd0            ReducedJD of 0h UT of the night's date
//   star           the star's geometry at the site (runGeometry of its
//                  catalogued right ascension and declination; the minimum
//                  altitude plays no part)
//   longitudeWestDegrees  degrees, positive west
// Returned:
//   degrees, no refraction.
// Notes:
//   The hour angle is the sidereal time at 0h UT taken at t itself plus the
//   hours since jd0, less the longitude and the right ascension; pi/12
//   radians an hour.
double starAltitudeAt(ReducedJD t, ReducedJD jd0, const RunGeometry& star, double longitudeWestDegrees);

// starAzimuthAt: the star's azimuth at the same moment, from the same hour
// angle as starAltitudeAt.
//
// Given:
//   as starAltitudeAt
// Returned:
//   degrees from north through east, 0 <= azimuth < 360.
double starAzimuthAt(ReducedJD t, ReducedJD jd0, const RunGeometry& star, double longitudeWestDegrees);

// predictMinima: the whole minima of one night that fall inside its runs.
//
// Given:
//   jd0            ReducedJD of 0h UT of the date
//   runs           the night's observing runs
//   star           ephemeris and half-width
//   lightTime      the star's light time of the date, days
//                  (heliocentricCorrection with the date's Earth)
//   geometry       the star's geometry at the site (runGeometry; its
//                  minimum altitude plays no part), for its altitude
//   longitudeWestDegrees  degrees, positive west
// Returned:
//   the minima list.
// Notes:
//   The base minimum of a run is the last primary at or before its start
//   (also for a run before the epoch); only the ten half-periods after it
//   are examined.
//   A minimum is kept when it lies, with its half-width on both sides,
//   strictly inside the run; run and minimum are compared as geocentric times.
//   The light time and the geometry are worked out once for the nights of
//   a table or a plan.
MinimaList predictMinima(ReducedJD jd0, const ObservingRuns& runs, const CatalogueEntry& star, double lightTime,
                         const RunGeometry& geometry, double longitudeWestDegrees);

}  // namespace nocta
