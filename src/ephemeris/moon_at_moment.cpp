#include "ephemeris/moon_at_moment.hpp"

#include <cmath>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"
#include "ephemeris/moon_illumination.hpp"

namespace nocta {

MoonAtMoment moonAtMoment(ReducedJD jd0, const DayRecord& day, ReducedJD t, double longitudeWestDegrees, double latitudeRadians) {
    MoonAtMoment out;
    const double x = t - jd0;
    out.place = moonPlaceAt(day.moon, x);
    // The altitude from the local sidereal time, as the Moon's events have it.
    const double hours = 24 * x;
    const double localSidereal = localSiderealHours(t, hours, longitudeWestDegrees, SiderealSum::hoursFirst);
    out.altitude =
        moonAltitudeAt(out.place, localSidereal, std::sin(latitudeRadians), std::cos(latitudeRadians)) * kDegreesPerRadian;

    // The Sun from the same record, at its distance; the Moon at its mean one.
    const EquatorialDirection sun = sunPlaceAt(day.sun, x);
    const double sunDistance = std::hypot(day.earth[0], day.earth[1], day.earth[2]);
    out.illuminatedFraction = moonIlluminatedFraction(sun.ra, sun.dec, out.place.ra,
                                                      out.place.dec, sunDistance, kMoonMeanDistanceAu);
    return out;
}

}  // namespace nocta
