#include "night/star_altitude_series.hpp"

#include <cmath>

#include "calendar/angles.hpp"
#include "calendar/time_texts.hpp"

namespace nocta {

AltitudeSeries starAltitudeSeries(ReducedJD reportJD, double longitudeWest, double latitude,
                                  const CatalogueGroup& group, const NightWindow& window) {
    AltitudeSeries altitudes{};
    const int N = windowSteps(window);
    const double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
    for (int j = 1; j <= N; ++j) {
        // Hours of UT of the step.
        const float t = windowStepTime(window, j);
        // Sidereal time at 0h UT shifted by the step's fraction of a day, so
        // that theta + t is the sidereal time at UT t.
        const double theta = siderealTimeAtZeroUT(reportJD + t / 24.0);
        for (std::size_t k = 0; k < group.size(); ++k) {
            const CatalogueEntry& star = group[k];
            // Hour angle, radians.
            const float ha = static_cast<float>((theta - star.rightAscension - longitudeWest / 15.0 + t) * kRadiansPerHourRounded32);
            // Altitude.
            altitudes[k][static_cast<std::size_t>(j - 1)] =
                std::asin(sinLat * std::sin(star.declinationRadians32) + cosLat * std::cos(star.declinationRadians32) * std::cos(static_cast<double>(ha)));
        }
    }
    return altitudes;
}

}  // namespace nocta
