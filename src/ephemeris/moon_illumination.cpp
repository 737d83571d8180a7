#include "ephemeris/moon_illumination.hpp"

#include <cmath>
#include <numbers>

#include "ephemeris/angular_separation.hpp"

namespace nocta {

double moonIlluminatedFraction(double sunRa, double sunDec, double moonRa, double moonDec, double sunDistance,
                               double moonDistance) {
    constexpr double degree = std::numbers::pi / 180;
    // Elongation of the Moon from the Sun.
    const double psi = angularSeparation(sunRa, sunDec, moonRa, moonDec) * degree;
    // Phase angle at the Moon, between the directions to the Sun and the Earth.
    const double i = std::atan2(sunDistance * std::sin(psi), moonDistance - sunDistance * std::cos(psi));
    return (1 + std::cos(i)) / 2;
}

}  // namespace nocta
