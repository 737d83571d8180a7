/*
 * Computes sidereal times, hour angles and altitudes for a site. The time sums start from
 * greenwichSiderealLessUT and take the west longitude at 15 degrees an hour. Their terms are added
 * strictly as written, because regrouping floating-point sums can change the last bits. Of these
 * sums only localSiderealTime is reduced into 0..24.
 */
#include "calendar/sidereal_time.hpp"

#include <algorithm>
#include <cmath>

namespace nocta {

double greenwichSiderealLessUT(ReducedJD moment) {
    // Tropical years since a moment at which the sidereal time was 0h.
    double y = (moment - 49616.86328125) / 365.2421875;
    // trunc cuts toward zero, so a moment before the reference gives a negative fraction: y =
    // -0.25 gives -6 h, which the next step makes 18 h.
    double value = (y - std::trunc(y)) * 24.0;
    if (value < 0) value += 24.0;
    return value;
}

double localSiderealHours(ReducedJD moment, double utHours, double longitudeWestDegrees, SiderealSum order) {
    const double g = greenwichSiderealLessUT(moment);
    if (order == SiderealSum::hoursFirst) return g + utHours - longitudeWestDegrees / 15;
    return g - longitudeWestDegrees / 15 + utHours;
}

double localSiderealTime(ReducedJD moment, double utHours, double longitudeWestDegrees) {
    // fmod is exact, so values already in range stay as they are.
    double lst = std::fmod(localSiderealHours(moment, utHours, longitudeWestDegrees), 24.0);
    // fmod keeps the sign of the sum, so a sum of -3 h is still -3 here and becomes 21 h.
    if (lst < 0) lst += 24.0;
    return lst;
}

double hourAngleHours(ReducedJD moment, double utHours, double longitudeWestDegrees, double rightAscensionHours,
                      HourAngleSum order) {
    const double g = greenwichSiderealLessUT(moment);
    if (order == HourAngleSum::starFirst) return g - rightAscensionHours - longitudeWestDegrees / 15 + utHours;
    return g - longitudeWestDegrees / 15 - rightAscensionHours + utHours;
}

double siderealHoursToTransit(ReducedJD moment, double longitudeWestDegrees, double rightAscensionHours) {
    return rightAscensionHours + longitudeWestDegrees / 15 - greenwichSiderealLessUT(moment);
}

double altitudeRadians(double sinLatitude, double cosLatitude, double sinDeclination, double cosDeclination,
                       double hourAngleRadians, AltitudeSum order) {
    const double sinAltitude = order == AltitudeSum::hourAngleFirst
                                   ? std::cos(hourAngleRadians) * cosLatitude * cosDeclination + sinDeclination * sinLatitude
                                   : sinLatitude * sinDeclination + cosLatitude * cosDeclination * std::cos(hourAngleRadians);
    return std::asin(std::clamp(sinAltitude, -1.0, 1.0));
}

}  // namespace nocta
