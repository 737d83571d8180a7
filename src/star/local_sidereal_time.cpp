#include "star/local_sidereal_time.hpp"

#include <cmath>

#include "calendar/time_texts.hpp"

namespace nocta {

double localSiderealTime(ReducedJD jd, double ut, double longitudeWest) {
    // Greenwich at 0h UT, to the site, plus the hours of the day.
    double lst = siderealTimeAtZeroUT(jd) - longitudeWest / 15.0 + ut;
    // Into one day (fmod is exact, so values already in range stay as they are).
    lst = std::fmod(lst, 24.0);
    if (lst < 0) lst += 24.0;
    return lst;
}

}  // namespace nocta
