#include "ephemeris/meridian_transit.hpp"

#include <cmath>

#include "calendar/sidereal_time.hpp"
#include "calendar/sexagesimal.hpp"

namespace nocta {

namespace {

// The excess of the sidereal over the solar rate, 0.00273791 as stored in 32
// bits (0.002737910021096468 widened).
constexpr double kSiderealExcess32 = static_cast<double>(0.00273791f);

}  // namespace

double meridianTransitUT(ReducedJD jd, double longitudeWestDegrees, double sunRa, double sunRaPerDay) {
    // Local sidereal time at 0h UT, hours, not reduced.
    double theta = localSiderealHours(jd, 0.0, longitudeWestDegrees);
    // First estimate: minus the Sun's hour angle at 0h UT.
    double h = sunRa - theta;
    // Correct for the Sun's motion and the sidereal rate over h.
    double result = reducedOnce(sunRa + sunRaPerDay * h / 24.0 - kSiderealExcess32 * h - theta);
    // Only a longitude that is no place on Earth needs more than one.
    if (result < 0 || result > 24) {
        result = std::fmod(result, 24.0);
        if (result < 0) result += 24.0;
    }
    return result;
}

}  // namespace nocta
