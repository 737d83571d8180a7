#include "ephemeris/meridian_transit.hpp"

#include <cmath>

#include "calendar/time_texts.hpp"

namespace nocta {

double meridianTransitUT(ReducedJD jd, double longitudeWest, double sunRa, double sunRaPerDay) {
    // Excess of the sidereal over the solar rate.
    const double k = 0.002737910021096468;
    // Local sidereal time at 0h UT, hours, not reduced.
    double theta = siderealTimeAtZeroUT(jd) - longitudeWest / 15.0;
    // First estimate: minus the Sun's hour angle at 0h UT.
    double h = sunRa - theta;
    // Correct for the Sun's motion and the sidereal rate over h.
    double result = sunRa + sunRaPerDay * h / 24.0 - k * h - theta;
    // One reduction into 0..24.
    if (result < 0) result += 24.0;
    if (result > 24) result -= 24.0;
    // Only a longitude that is no place on Earth needs more than one.
    if (result < 0 || result > 24) {
        result = std::fmod(result, 24.0);
        if (result < 0) result += 24.0;
    }
    return result;
}

}  // namespace nocta
