#include "night/minima_in_window.hpp"

#include <cmath>

#include "calendar/light_time.hpp"

namespace nocta {

namespace {

// Below 2^63: every such real converts to a long long.
constexpr double kLargestWholeCount = 9.0e18;

}  // namespace

ChartMinima minimaInWindow(ReducedJD reportJD, const CatalogueGroup& group, const std::array<double, 3>& earth,
                           const NightWindow& window) {
    ChartMinima minima{};
    const double S = window.startHour;
    const double end = S + 2.0 * window.halfWidth;
    for (std::size_t k = 0; k < group.size(); ++k) {
        const CatalogueEntry& star = group[k];
        auto& row = minima[k];
        // No ephemeris, no minima.
        if (star.minimumEpoch == 0.0 || star.period == 0.0) continue;
        // Light time from the Earth to the Sun's place, days.
        double hc = heliocentricCorrection(star.declination, star.rightAscension, earth);
        // Periods from the epoch to the window start, heliocentric.
        double E = (reportJD + S / 24.0 + hc - star.minimumEpoch) / star.period;
        // A count of periods beyond any integer (a period of next to nothing,
        // an epoch or an Earth far out) has no phase: no minima.
        if (!(std::fabs(E) < kLargestWholeCount)) continue;
        // Phase at the window start, 0 <= phi < 1.
        double phi = E - static_cast<double>(static_cast<long long>(E));
        if (phi < 0) phi += 1.0;
        // The last primary minimum at or before S.
        double T = S - star.period * phi * 24.0;
        row[0] = T;
        // Half periods on from it, kept while strictly inside the window.
        for (int m = 1; m < kMinimaSlots; ++m) {
            T += star.period * 12.0;
            if (S < T && T < end) row[static_cast<std::size_t>(m)] = T;
            if (T >= end) break;
        }
    }
    return minima;
}

}  // namespace nocta
