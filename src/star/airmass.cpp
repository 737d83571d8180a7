#include "star/airmass.hpp"

#include <cmath>
#include <numbers>

namespace nocta {

std::optional<double> airmass(double height) {
    if (!(height > 0)) return std::nullopt;
    using std::numbers::pi;
    // Coefficients as stored (linear term 0.0018161).
    const double c1 = 0.001816099975258112, c2 = 0.0028750000055879354, c3 = 0.0008082999847829342;
    // Secant of the zenith distance.
    double X0 = 1.0 / std::cos(pi / 2 - height);
    // The polynomial correction, as far as the polynomial still grows with the
    // secant (sec z below about 20); nearer the horizon it would turn back
    // and go negative, and the secant itself is the better value.
    double u = X0 - 1.0;
    const double uTop = (-2 * c2 + std::sqrt(4 * c2 * c2 + 12 * c3 * (1 - c1))) / (6 * c3);
    if (u > uTop) return X0;
    return X0 - c2 * u * u - c3 * u * u * u - c1 * u;
}

}  // namespace nocta
