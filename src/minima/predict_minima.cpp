#include <cmath>
#include <numbers>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"
#include "minima/minima.hpp"

namespace nocta {

namespace {

// The star's hour angle at t, radians, as the minima table takes it.
double hourAngleAt(ReducedJD t, ReducedJD jd0, const RunGeometry& star, double longitudeWestDegrees) {
    return radiansFromHours(hourAngleHours(t, 24 * (t - jd0), longitudeWestDegrees, star.rightAscension));
}

}  // namespace

double starAltitudeAt(ReducedJD t, ReducedJD jd0, const RunGeometry& star, double longitudeWestDegrees) {
    using std::numbers::pi;
    const double HA = hourAngleAt(t, jd0, star, longitudeWestDegrees);
    return altitudeRadians(star.sinLatitude, star.cosLatitude, star.sinDeclination, star.cosDeclination, HA) * 180 / pi;
}

double starAzimuthAt(ReducedJD t, ReducedJD jd0, const RunGeometry& star, double longitudeWestDegrees) {
    using std::numbers::pi;
    const double HA = hourAngleAt(t, jd0, star, longitudeWestDegrees);
    const double azimuth = std::atan2(-star.cosDeclination * std::sin(HA),
                                      star.sinDeclination * star.cosLatitude -
                                          star.cosDeclination * star.sinLatitude * std::cos(HA)) *
                           180 / pi;
    return azimuth < 0 ? azimuth + 360 : azimuth;
}

MinimaList predictMinima(ReducedJD jd0, const ObservingRuns& runs, const CatalogueEntry& star, double hc,
                         const RunGeometry& geometry, double longitudeWestDegrees) {
    MinimaList list;
    const LinearEphemeris& ephemeris = star.ephemeris;
    if (!ephemeris.hasPeriod()) return list;
    const double P = ephemeris.period;

    for (std::size_t j = 0; j < 2; ++j) {
        const std::optional<ObservingRun>& run = runs.run[j];
        if (!run) continue;
        // The run on the heliocentric scale.
        double a = jd0 + run->start / 24 + hc;
        double b = jd0 + run->end / 24 + hc;
        // The last primary minimum at or before the run's start.  Cutting
        // toward zero would put it after the start for a run before the
        // epoch, and that minimum would never be examined.
        double n = ephemeris.lastPrimaryCycle(a);
        // Geocentric time of primary minimum n.
        double base = ephemeris.primaryMinimum(n) - hc;
        for (int m = 1; m <= kMinimaPerRun; ++m) {
            double t = base + ephemeris.halfPeriodOffset(m);
            const double w = star.halfWidthOf(m % 2 == 0 ? MinimumKind::primary : MinimumKind::secondary);
            // The whole minimum inside the run, both as geocentric times.
            if (!((a - hc) + w * P < t && t < (b - hc) - w * P)) continue;
            list.slots[j][static_cast<std::size_t>(m - 1)] =
                PredictedMinimum{LinearEphemeris::epochNumberAfter(n, m), t, starAltitudeAt(t, jd0, geometry, longitudeWestDegrees)};
            list.count += 1;
        }
    }
    return list;
}

}  // namespace nocta
