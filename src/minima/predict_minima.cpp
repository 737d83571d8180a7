#include <cmath>
#include <numbers>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"
#include "minima/minima.hpp"

namespace nocta {

double starAltitudeAt(ReducedJD t, ReducedJD jd0, const RunGeometry& star, double longitudeWestDegrees) {
    using std::numbers::pi;
    const double HA = radiansFromHours(hourAngleHours(t, 24 * (t - jd0), longitudeWestDegrees, star.rightAscension));
    return altitudeRadians(star.sinLatitude, star.cosLatitude, star.sinDeclination, star.cosDeclination, HA) * 180 / pi;
}

MinimaList predictMinima(ReducedJD jd0, const ObservingRuns& runs, const CatalogueEntry& star, double hc,
                         const RunGeometry& geometry, double longitudeWestDegrees) {
    MinimaList list;
    if (star.period == 0) return list;
    const double P = star.period;
    const double w = star.minimumHalfWidth;

    for (std::size_t j = 0; j < 2; ++j) {
        const std::optional<ObservingRun>& run = runs.run[j];
        if (!run) continue;
        // The run on the heliocentric scale.
        double a = jd0 + run->start / 24 + hc;
        double b = jd0 + run->end / 24 + hc;
        // The last primary minimum at or before the run's start.  Cutting
        // toward zero would put it after the start for a run before the
        // epoch, and that minimum would never be examined.
        double n = std::floor((a - star.minimumEpoch) / P);
        // Geocentric time of primary minimum n.
        double base = star.minimumEpoch + n * P - hc;
        for (int m = 1; m <= kMinimaPerRun; ++m) {
            double t = base + m * P * 0.5;
            // The whole minimum inside the run, both as geocentric times.
            if (!((a - hc) + w * P < t && t < (b - hc) - w * P)) continue;
            list.slots[j][static_cast<std::size_t>(m - 1)] =
                PredictedMinimum{n + 0.5 * m, t, starAltitudeAt(t, jd0, geometry, longitudeWestDegrees)};
            list.count += 1;
        }
    }
    return list;
}

}  // namespace nocta
