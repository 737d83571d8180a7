/*
 * Evaluates one day record's polynomials at x days and turns a place into an altitude;
 * moonAltitudeAt takes moonPlaceAt's unreduced right ascension as it stands.
 */
#include "ephemeris/day_places.hpp"

#include <cmath>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"

namespace nocta {

EquatorialDirection moonPlaceAt(const MoonCoefficients& moon, double x) {
    // The parabola through the samples at x = -1, 0, +1 days.
    double ra = (moon.raLinear * x + moon.ra) + moon.raQuadratic * x * x;
    double dec = (moon.decQuadratic * x + moon.decLinear) * x + moon.dec;
    return {ra, dec};
}

double moonAltitudeAt(const EquatorialDirection& place, double localSidereal, double sinLatitude, double cosLatitude) {
    // Whole turns drop out in the cosine: sidereal 1 h and ra 24.5 h give -47.5 h, the same angle
    // as 0.5 h.
    const double H = (localSidereal - place.ra - 24) / kHoursPerRadian;
    const double dec = place.dec / kDegreesPerRadian;
    return altitudeRadians(sinLatitude, cosLatitude, std::sin(dec), std::cos(dec), H, AltitudeSum::hourAngleFirst);
}

EquatorialDirection sunPlaceAt(const SunDaily& sun, double x) {
    double ra = std::fmod(sun.ra + sun.raPerDay * x, 24.0);
    // fmod keeps the sign: 0.02 h at -0.06 h gives -0.04, then 23.96.
    if (ra < 0) ra += 24.0;
    return {ra, sun.dec + sun.decPerDay * x};
}

}  // namespace nocta
