#include "star/star_at_moment.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"
#include "star/airmass.hpp"
#include "star/cycle_number.hpp"

namespace nocta {

StarAtMoment starAtMoment(double ra, double dec, ReducedJD minimumEpoch, double period, ReducedJD jd, double f,
                          double lst, double latitudeRadians, const DayEphemeris& day) {
    using std::numbers::pi;
    StarAtMoment s{};

    // Hour angle, hours west of the meridian.
    s.hourAngle = lst - ra;
    if (s.hourAngle < 0) s.hourAngle += 24.0;

    // Heliocentric corrections and the moment on the heliocentric scale.
    s.heliocentric = heliocentricTerms(ra, dec, f, day.embPosition, day.embVelocity);
    s.heliocentricJD = jd + s.heliocentric.lightTime;
    s.cycle = cycleNumber(s.heliocentricJD, minimumEpoch, period);

    // Height above the horizon; rounding must not carry the sine past 1.
    s.height = altitudeRadians(std::sin(latitudeRadians), std::cos(latitudeRadians), std::sin(dec), std::cos(dec),
                               radiansFromHours(s.hourAngle));

    s.airmass = airmass(s.height);
    return s;
}

}  // namespace nocta
