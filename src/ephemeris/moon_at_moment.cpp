#include "ephemeris/moon_at_moment.hpp"

#include <cmath>

#include "calendar/angles.hpp"
#include "calendar/time_texts.hpp"
#include "ephemeris/moon_illumination.hpp"

namespace nocta {

MoonAtMoment moonAtMoment(ReducedJD jd0, const DayRecord& day, ReducedJD t, double longitudeWest, double latitude) {
    MoonAtMoment out;
    const double x = t - jd0;
    out.place = moonPlaceAt(day.moon, x);
    // The hour angle from the local sidereal time, the Moon's right
    // ascension carried past 24 h taken a day back.
    const double hours = 24 * x;
    const double localSidereal = siderealTimeAtZeroUT(t) + hours - longitudeWest / 15;
    const double hourAngle = (localSidereal - out.place.rightAscension - 24) / kHoursPerRadian;
    const double dec = out.place.declination / kDegreesPerRadian;
    out.altitude = std::asin(std::sin(dec) * std::sin(latitude) +
                             std::cos(hourAngle) * std::cos(latitude) * std::cos(dec)) * kDegreesPerRadian;

    // The Sun from the same record, at its distance; the Moon at its mean one.
    const EquatorialPlace sun = sunPlaceAt(day.sun, x);
    const double sunDistance = std::hypot(day.earth[0], day.earth[1], day.earth[2]);
    out.illuminatedFraction = moonIlluminatedFraction(sun.rightAscension, sun.declination, out.place.rightAscension,
                                                      out.place.declination, sunDistance, kMoonMeanDistanceAu);
    return out;
}

}  // namespace nocta
