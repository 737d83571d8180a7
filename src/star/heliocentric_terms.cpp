#include "star/heliocentric_terms.hpp"

#include <array>

#include "calendar/light_time.hpp"

namespace nocta {

namespace {

// One AU per Julian year in km/s: 4.7404 as stored in 32 bits (the published
// value is 4.74047).
constexpr double kKmPerSecondPerAUPerYear32 = static_cast<double>(4.7404f);

}  // namespace

HeliocentricTerms heliocentricTerms(double ra, double dec, double f, const TwoColumns& positions,
                                    const TwoColumns& velocities) {

    // Unit vector of the star, for both corrections.
    const std::array<double, 3> s = lightTimeDirection(dec, ra);

    // Light time and radial velocity at the two instants.
    double L[2], V[2];
    for (std::size_t j = 0; j < 2; ++j) {
        L[j] = heliocentricCorrection(s, positions[j]);
        const Vec3& u = velocities[j];
        V[j] = (u[0] * s[0] + u[1] * s[1] + u[2] * s[2]) * kKmPerSecondPerAUPerYear32;
    }

    // Linear in the fraction of the day.
    return {L[0] + (L[1] - L[0]) * f, V[0] + (V[1] - V[0]) * f};
}

}  // namespace nocta
