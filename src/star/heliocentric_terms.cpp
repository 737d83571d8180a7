#include "star/heliocentric_terms.hpp"

#include <cmath>

#include "calendar/time_texts.hpp"

namespace nocta {

HeliocentricTerms heliocentricTerms(double ra, double dec, double f, const TwoColumns& positions,
                                    const TwoColumns& velocities) {
    const double hoursPerRadian = 3.819718599319458;   // as stored
    const double kmPerSecondPerAUPerYear = 4.7403998374938965;  // as stored

    // Unit vector of the star.
    double s[3] = {std::cos(dec) * std::cos(ra / hoursPerRadian), std::cos(dec) * std::sin(ra / hoursPerRadian),
                   std::sin(dec)};

    // Light time and radial velocity at the two instants.
    double L[2], V[2];
    for (std::size_t j = 0; j < 2; ++j) {
        L[j] = heliocentricCorrection(dec, ra, positions[j]);
        const Vec3& u = velocities[j];
        V[j] = (u[0] * s[0] + u[1] * s[1] + u[2] * s[2]) * kmPerSecondPerAUPerYear;
    }

    // Linear in the fraction of the day.
    return {L[0] + (L[1] - L[0]) * f, V[0] + (V[1] - V[0]) * f};
}

}  // namespace nocta
