#include "star/star_at_moment.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"
#include "star/airmass.hpp"

namespace nocta {

StarInSky starInSky(double ra, double dec, double lst, double latitudeRadians) {
    using std::numbers::pi;
    StarInSky s{};

    // Hour angle, hours west of the meridian.
    s.hourAngle = lst - ra;
    if (s.hourAngle < 0) s.hourAngle += 24.0;

    // Height above the horizon; rounding must not carry the sine past 1.
    s.height = altitudeRadians(std::sin(latitudeRadians), std::cos(latitudeRadians), std::sin(dec), std::cos(dec),
                               radiansFromHours(s.hourAngle));

    s.airmass = airmass(s.height);
    return s;
}

StarAtMoment starAtMoment(double ra, double dec, const LinearEphemeris& ephemeris, ReducedJD jd, double f,
                          double lst, double latitudeRadians, const DayEphemeris& day) {
    StarAtMoment s{};
    // Heliocentric corrections and the moment on the heliocentric scale.
    s.heliocentric = heliocentricTerms(ra, dec, f, day.embPosition, day.embVelocity);
    s.heliocentricJD = jd + s.heliocentric.lightTime;
    if (ephemeris.cycles(s.heliocentricJD))
        s.cycle = static_cast<long long>(ephemeris.lastPrimaryCycle(s.heliocentricJD));

    const StarInSky sky = starInSky(ra, dec, lst, latitudeRadians);
    s.hourAngle = sky.hourAngle;
    s.height = sky.height;
    s.airmass = sky.airmass;
    return s;
}

}  // namespace nocta
