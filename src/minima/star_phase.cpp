#include <cmath>

#include "calendar/light_time.hpp"
#include "minima/minima.hpp"

namespace nocta {

std::optional<double> starPhase(ReducedJD t, const CatalogueEntry& star, const std::array<double, 3>& earth) {
    if (star.period == 0) return std::nullopt;
    return starPhase(t, star, heliocentricCorrection(star.declination, star.rightAscension, earth));
}

std::optional<double> starPhase(ReducedJD t, const CatalogueEntry& star, double hc) {
    if (star.period == 0) return std::nullopt;
    // Cycles since the epoch on the heliocentric scale.
    double p = (t + hc - star.minimumEpoch) / star.period;
    // Its fraction, counted forward.
    p -= std::trunc(p);
    if (p < 0) p += 1;
    return p;
}

}  // namespace nocta
