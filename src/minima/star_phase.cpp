#include "calendar/light_time.hpp"
#include "minima/minima.hpp"

namespace nocta {

std::optional<double> starPhase(ReducedJD t, const CatalogueEntry& star, const std::array<double, 3>& earth) {
    if (!star.ephemeris.hasPeriod()) return std::nullopt;
    return starPhase(t, star, heliocentricCorrection(star.declinationRadians, star.rightAscension, earth));
}

std::optional<double> starPhase(ReducedJD t, const CatalogueEntry& star, double hc) {
    // The moment on the heliocentric scale, its fraction cut as the tables cut it.
    return star.ephemeris.phase(t + hc, PhaseCut::truncate);
}

}  // namespace nocta
