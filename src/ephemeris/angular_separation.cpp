#include "ephemeris/angular_separation.hpp"

#include <cmath>
#include <numbers>

namespace nocta {

double angularSeparation(double ra1, double dec1, double ra2, double dec2) {
    using std::numbers::pi;
    const double hour = pi / 12, degree = pi / 180;
    // Difference of right ascension and the two declinations, radians.
    const double dra = (ra2 - ra1) * hour;
    const double d1 = dec1 * degree, d2 = dec2 * degree;
    // The sine of the angle as the length of the cross product, its cosine
    // as the dot product, of the two unit vectors.
    const double a = std::cos(d2) * std::sin(dra);
    const double b = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(dra);
    const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(dra);
    return std::atan2(std::hypot(a, b), c) / degree;
}

}  // namespace nocta
