#include "minima/eclipses_in_runs.hpp"

#include <algorithm>
#include <cmath>

namespace nocta {

std::vector<EclipseInRun> eclipsesInRuns(ReducedJD jd0, const ObservingRuns& runs, const CatalogueEntry& star,
                                         double hc) {
    std::vector<EclipseInRun> out;
    if (star.period == 0) return out;
    const double P = star.period;
    const double h = star.minimumHalfWidth * P;  // the eclipse's half-length, days

    for (std::size_t j = 0; j < 2; ++j) {
        const std::optional<ObservingRun>& run = runs.run[j];
        if (!run) continue;
        // The run on the heliocentric scale, and its base minimum.
        const double a = jd0 + run->start / 24 + hc;
        const double b = jd0 + run->end / 24 + hc;
        const double n = std::floor((a - star.minimumEpoch) / P);
        const double base = star.minimumEpoch + n * P - hc;
        // The run and the eclipses as geocentric times.
        const double A = a - hc, B = b - hc;
        // The half-periods whose eclipse may reach into the run.
        const double first = std::floor((A - h - base) / (P * 0.5));
        const double last = std::ceil((B + h - base) / (P * 0.5));
        for (double m = first; m <= last; m += 1) {
            const double t = base + m * P * 0.5;
            EclipseInRun e{j, n + 0.5 * m, t, A < t && t < B, 0};
            if (h == 0) {
                if (!e.minimumInside) continue;
                e.insideFraction = 1;
            } else {
                // What lies before the run's start and after its end.
                const double before = std::max(0.0, A - (t - h));
                const double after = std::max(0.0, (t + h) - B);
                const double inside = 2 * h - before - after;
                if (inside <= 0) continue;
                e.insideFraction = std::min(1.0, inside / (2 * h));
            }
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace nocta
