#include "minima/minimum_clock.hpp"

#include "calendar/time_texts.hpp"

namespace nocta {

MinimumClock minimumClock(ReducedJD time, ReducedJD jd0) {
    // Hours after 0h UT, the next morning's reduced.
    double hours = (time - jd0) * 24;
    if (hours > 24) hours -= 24;
    auto [hour, minutes] = splitHoursMinutes(hours);
    // 59.95 minutes and more print as 60.0: they belong to the next hour.
    if (minutes >= 59.95) {
        minutes = 0;
        hour = hour == 23 ? 0 : hour + 1;
    }
    return {hour, minutes};
}

}  // namespace nocta
