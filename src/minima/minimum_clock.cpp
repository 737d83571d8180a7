#include "minima/minimum_clock.hpp"

#include "calendar/sexagesimal.hpp"

namespace nocta {

MinimumClock minimumClock(ReducedJD time, ReducedJD jd0) {
    // Hours after 0h UT, the next morning's reduced.
    double hours = (time - jd0) * 24;
    if (hours > 24) hours -= 24;
    // 59.95 minutes and more print as 60.0: they belong to the next hour.
    const auto [hour, minutes] = splitTimeOfDayShownMinutes(hours, 1);
    return {hour, minutes};
}

}  // namespace nocta
