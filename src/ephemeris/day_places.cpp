#include "ephemeris/day_places.hpp"

#include <cmath>

namespace nocta {

EquatorialPlace moonPlaceAt(const MoonCoefficients& moon, double x) {
    // The parabola through the samples at x = -1, 0, +1 days.
    double ra = (moon.raLinear * x + moon.ra) + moon.raQuadratic * x * x;
    double dec = (moon.decQuadratic * x + moon.decLinear) * x + moon.dec;
    return {ra, dec};
}

EquatorialPlace sunPlaceAt(const SunDaily& sun, double x) {
    double ra = std::fmod(sun.ra + sun.raPerDay * x, 24.0);
    if (ra < 0) ra += 24.0;
    return {ra, sun.dec + sun.decPerDay * x};
}

}  // namespace nocta
