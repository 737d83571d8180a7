#include "star/airmass.hpp"

#include <cmath>
#include <numbers>

#include "calendar/angles.hpp"

namespace nocta {

namespace {

using std::numbers::pi;

// The polynomial in sec z - 1 with the coefficients as stored (linear term
// 0.0018161).
double polynomialAirmass(double height) {
    const double c1 = 0.001816099975258112, c2 = 0.0028750000055879354, c3 = 0.0008082999847829342;
    // Secant of the zenith distance.
    double X0 = 1.0 / std::cos(pi / 2 - height);
    double u = X0 - 1.0;
    return X0 - c2 * u * u - c3 * u * u * u - c1 * u;
}

// Kasten & Young (1989), valid down to the horizon (37.92 there).
double kastenYoungAirmass(double height) {
    const double h = height * kDegreesPerRadian;
    return 1.0 / (std::sin(height) + 0.50572 * std::pow(h + 6.07995, -1.6364));
}

// The height where the polynomial meets Kasten & Young's formula (6.27
// degrees), found once by bisection: above it the two agree to better than
// 0.02 and the polynomial is kept; below it the polynomial falls short and
// then turns back (its top is 13.38 at 2.9 degrees, and it goes negative
// under 1.7), so the formula takes over there, without a step.
double takeOverHeight() {
    double low = 3.0 / kDegreesPerRadian, high = 10.0 / kDegreesPerRadian;
    for (int i = 0; i < 100; ++i) {
        const double mid = (low + high) / 2;
        (polynomialAirmass(mid) < kastenYoungAirmass(mid) ? low : high) = mid;
    }
    return high;
}

}  // namespace

std::optional<double> airmass(double height) {
    if (!(height > 0)) return std::nullopt;
    static const double takeOver = takeOverHeight();
    if (height < takeOver) return kastenYoungAirmass(height);
    return polynomialAirmass(height);
}

}  // namespace nocta
