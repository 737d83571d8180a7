// Dates on the cycle axis: where the elements put 0h of round dates.
#include "oc/date_axis.hpp"

#include <gtest/gtest.h>

namespace nocta::oc {
namespace {

// Julian dates of 0h UT on 1 January (published, e.g. the Astronomical
// Almanac's tables), and of 1 March 2027 (1 January 2027 + 31 + 28 days).
constexpr double k2000 = 2451544.5, k2005 = 2453371.5, k2010 = 2455197.5, k2015 = 2457023.5, k2020 = 2458849.5;
constexpr double k2027 = 2461406.5, kMarch2027 = k2027 + 59;

TEST(DateTicks, RoundDatesWhereTheElementsPutThem) {
    const Elements rz{2452500.5810, 1.1952514, 0.5};
    auto cycleOf = [&](double jd) { return (jd - rz.epoch) / rz.period; };
    // 1998 to 2024: years five apart.
    struct Case {
        double from, to;
        int count;
        std::vector<std::pair<std::string, double>> ticks;
    };
    const std::vector<Case> cases{
        {k2000 - 700, k2020 + 1500, 6,
         {{"2000", k2000}, {"2005", k2005}, {"2010", k2010}, {"2015", k2015}, {"2020", k2020}}},
        // 2001 to 2021 with no more than two ticks: twenty years apart.
        {k2000 + 10, k2020 + 400, 2, {{"2020", k2020}}},
        // Half a year of 2027 with three ticks: months two apart.
        {k2027 + 20, k2027 + 200, 3, {{"2027-03", kMarch2027}, {"2027-05", kMarch2027 + 61}, {"2027-07", kMarch2027 + 122}}},
        // Twelve days: every other day of the month.
        {kMarch2027 - 0.3, kMarch2027 + 11.5, 6,
         {{"2027-03-01", kMarch2027}, {"2027-03-03", kMarch2027 + 2}, {"2027-03-05", kMarch2027 + 4},
          {"2027-03-07", kMarch2027 + 6}, {"2027-03-09", kMarch2027 + 8}, {"2027-03-11", kMarch2027 + 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<DateTick> ticks = dateTicks(rz, cycleOf(c.from), cycleOf(c.to), c.count);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.from;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_EQ(ticks[i].text, c.ticks[i].first);
            EXPECT_NEAR(ticks[i].cycle, cycleOf(c.ticks[i].second), 1e-9) << ticks[i].text;
        }
    }
    // Before the epoch the cycles are negative, the dates as well placed.
    const std::vector<DateTick> early = dateTicks(rz, cycleOf(k2000 - 4000), cycleOf(k2000 - 3000), 6);
    ASSERT_FALSE(early.empty());
    EXPECT_LT(early.front().cycle, 0);
    EXPECT_TRUE(dateTicks({rz.epoch, 0, 0.5}, 0, 10).empty());
}

}  // namespace
}  // namespace nocta::oc
