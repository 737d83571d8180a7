#include "calendar/light_time.hpp"

#include <cmath>

#include "calendar/angles.hpp"

namespace nocta {

// The light time for one AU, days: 0.00577546 as stored in 32 bits
// (499.0 s; the published value is 499.004784 s).
constexpr double kLightDaysPerAU32 = static_cast<double>(0.00577546f);

double heliocentricCorrection(double dec, double ra, const std::array<double, 3>& v) {
    return heliocentricCorrection(lightTimeDirection(dec, ra), v);
}

std::array<double, 3> lightTimeDirection(double dec, double ra) {
    // Unit vector towards the star.
    return {std::cos(dec) * std::cos(ra / kHoursPerRadian32), std::cos(dec) * std::sin(ra / kHoursPerRadian32),
            std::sin(dec)};
}

double heliocentricCorrection(const std::array<double, 3>& c, const std::array<double, 3>& v) {
    // Projection times the light time for one AU, days.
    return (v[1] * c[1] + v[2] * c[2] + v[0] * c[0]) * kLightDaysPerAU32;
}

}  // namespace nocta
