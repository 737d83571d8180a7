#include "star/star_at_moment.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "star/airmass.hpp"

namespace nocta {

StarAtMoment starAtMoment(double ra, double dec, const LinearEphemeris& ephemeris, ReducedJD jd, double f,
                          double lst, double latitude, const DayEphemeris& day) {
    using std::numbers::pi;
    StarAtMoment s{};

    // Hour angle, hours west of the meridian.
    s.hourAngle = lst - ra;
    if (s.hourAngle < 0) s.hourAngle += 24.0;

    // Heliocentric corrections and the moment on the heliocentric scale.
    s.heliocentric = heliocentricTerms(ra, dec, f, day.embPosition, day.embVelocity);
    s.heliocentricJD = jd + s.heliocentric.lightTime;
    if (ephemeris.cycles(s.heliocentricJD))
        s.cycle = static_cast<long long>(ephemeris.lastPrimaryCycle(s.heliocentricJD));

    // Height above the horizon; rounding must not carry the sine past 1.
    double H = s.hourAngle * pi / 12.0;
    double sinHeight = std::sin(latitude) * std::sin(dec) + std::cos(latitude) * std::cos(dec) * std::cos(H);
    s.height = std::asin(std::clamp(sinHeight, -1.0, 1.0));

    s.airmass = airmass(s.height);
    return s;
}

}  // namespace nocta
