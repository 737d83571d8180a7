#include "night/minima_in_window.hpp"

#include <cmath>

#include "calendar/light_time.hpp"

namespace nocta {

ChartMinima minimaInWindow(ReducedJD reportJD, const CatalogueGroup& group, const std::array<double, 3>& earth,
                           const NightWindow& window) {
    ChartMinima minima{};
    const double S = window.startHour;
    const double end = S + 2.0 * window.halfWidth;
    for (std::size_t k = 0; k < group.size(); ++k) {
        const CatalogueEntry& star = group[k];
        auto& row = minima[k];
        const LinearEphemeris& ephemeris = star.ephemeris;
        // No ephemeris, no minima.
        if (!ephemeris.complete()) continue;
        // Light time from the Earth to the Sun's place, days.
        double hc = heliocentricCorrection(star.declinationRadians32, star.rightAscension, earth);
        // Phase at the window start, 0 <= phi < 1, heliocentric; a count of
        // periods too large for one (a period of next to nothing, an epoch
        // or an Earth far out) has no minima.
        const std::optional<double> phase = ephemeris.phase(reportJD + S / 24.0 + hc, PhaseCut::truncate);
        if (!phase) continue;
        const double phi = *phase;
        // The last primary minimum at or before S.
        double T = S - ephemeris.period * phi * 24.0;
        row[0] = T;
        // Its secondary, the next primary and so on, kept while strictly
        // inside the window.
        for (int m = 1; m < kMinimaSlots; ++m) {
            const double share = m % 2 == 1 ? ephemeris.secondaryPhase : 1.0 - ephemeris.secondaryPhase;
            T += share * ephemeris.period * 24.0;
            if (S < T && T < end) row[static_cast<std::size_t>(m)] = T;
            if (T >= end) break;
        }
    }
    return minima;
}

}  // namespace nocta
