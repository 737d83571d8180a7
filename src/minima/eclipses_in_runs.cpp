#include "minima/eclipses_in_runs.hpp"

#include <algorithm>
#include <cmath>

namespace nocta {

std::vector<EclipseInRun> eclipsesInRuns(ReducedJD jd0, const ObservingRuns& runs, const CatalogueEntry& star,
                                         double hc) {
    std::vector<EclipseInRun> out;
    const LinearEphemeris& ephemeris = star.ephemeris;
    if (!ephemeris.hasPeriod()) return out;
    const double P = ephemeris.period;
    // The eclipses' half-lengths, days: the primary's, the secondary's.
    const double hPrimary = star.minimumHalfWidth * P, hSecondary = star.secondaryHalfWidth * P;
    const double longest = std::max(hPrimary, hSecondary);

    for (std::size_t j = 0; j < 2; ++j) {
        const std::optional<ObservingRun>& run = runs.run[j];
        if (!run) continue;
        // The run on the heliocentric scale, and its base minimum.
        const double a = jd0 + run->start / 24 + hc;
        const double b = jd0 + run->end / 24 + hc;
        const double n = ephemeris.lastPrimaryCycle(a);
        const double base = ephemeris.primaryMinimum(n) - hc;
        // The run and the eclipses as geocentric times.
        const double A = a - hc, B = b - hc;
        // The half-periods whose eclipse may reach into the run, and one
        // more on either side: a secondary off phase 0.5 lies anywhere
        // between its two primaries.
        const double from = std::floor((A - longest - base) / (P * 0.5));
        const double last = std::ceil((B + longest - base) / (P * 0.5)) + 1;
        for (double m = from - 1; m <= last; m += 1) {
            const double t = base + ephemeris.halfPeriodOffset(m);
            const double epochNumber = LinearEphemeris::epochNumberAfter(n, m);
            const double h = LinearEphemeris::kindOf(epochNumber) == MinimumKind::primary ? hPrimary : hSecondary;
            EclipseInRun e{j, epochNumber, t, A < t && t < B, 0};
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
