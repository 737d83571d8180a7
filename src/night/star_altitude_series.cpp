/*
 * Computes the altitudes of a group of catalogue stars over the steps of a night window. Time runs
 * in the outer loop and the stars in the inner one, so the moment of a step is worked out once for
 * the whole group.
 */
#include "night/star_altitude_series.hpp"

#include <cmath>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"

namespace nocta {

AltitudeSeries starAltitudeSeries(ReducedJD reportJD, double longitudeWestDegrees, double latitudeRadians,
                                  const CatalogueGroup& group, const NightWindow& window) {
    AltitudeSeries altitudes{};
    const int N = windowSteps(window);
    // The latitude is fixed for the call, so its sine and cosine are taken once, outside both
    // loops.
    const double sinLat = std::sin(latitudeRadians), cosLat = std::cos(latitudeRadians);
    for (int j = 1; j <= N; ++j) {
        // Hours of UT of the step.
        const float t = windowStepTime(window, j);
        // Hours become a fraction of a day: t = 6 puts the moment 0.25 days after reportJD.
        const ReducedJD moment = reportJD + t / 24.0;
        for (std::size_t k = 0; k < group.size(); ++k) {
            const CatalogueEntry& star = group[k];
            // Hour angle, radians.
            const float ha = static_cast<float>(
                hourAngleHours(moment, t, longitudeWestDegrees, star.rightAscension, HourAngleSum::starFirst) *
                kRadiansPerHourRounded32);
            // Altitude.
            altitudes[k][static_cast<std::size_t>(j - 1)] =
                altitudeRadians(sinLat, cosLat, std::sin(star.declinationRadians32),
                                std::cos(star.declinationRadians32), static_cast<double>(ha));
        }
    }
    return altitudes;
}

}  // namespace nocta
