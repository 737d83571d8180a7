#include "minima/minimum_clock.hpp"

#include <gtest/gtest.h>

#include "platform/format.hpp"

namespace nocta {
namespace {

TEST(MinimumClock, HoursMinutesAndTheCarry) {
    struct Case {
        double hours;  // after 0h UT of the night's date
        int hour;
        const char* minutes;  // as the F4.1 field shows them
    };
    const Case cases[] = {
        {21.5, 21, "30.0"},
        {26.25, 2, "15.0"},               // the next morning, reduced by 24
        {5 + 59.9 / 60, 5, "59.9"},
        {5 + 59.97 / 60, 6, " 0.0"},      // would show 5:60.0
        {23 + 59.99 / 60, 0, " 0.0"},
        {47.0 / 2, 23, "30.0"},
    };
    const ReducedJD jd0 = 61050.5;
    for (const Case& c : cases) {
        MinimumClock ut = minimumClock(jd0 + c.hours / 24, jd0);
        EXPECT_EQ(ut.hour, c.hour) << c.hours;
        EXPECT_EQ(layout::F(4, 1, ut.minutes), c.minutes) << c.hours;
    }
}

}  // namespace
}  // namespace nocta
