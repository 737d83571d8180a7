// Dates typed as they came reach the calendar unchecked: a month outside
// 1..12 or a year before year 0 must give a moment, never a read past the
// calendar's tables.
#include <gtest/gtest.h>

#include <cmath>

#include "calendar/julian_date.hpp"

namespace nocta {
namespace {

TEST(CalendarBounds, MonthsOutsideTheYearCarryIntoTheYears) {
    // Found by the program fuzz target: "1,39,2025" typed at a table's date prompt.
    struct Case {
        int month, year;     // as typed
        int sameMonth, sameYear;  // the month it carries to
    } cases[] = {{13, 2024, 1, 2025}, {39, 2025, 3, 2028}, {0, 2025, 12, 2024},
                 {-11, 2025, 1, 2024}, {-12, 2025, 12, 2023}, {25, 1999, 1, 2001}};
    for (const Case& c : cases)
        EXPECT_EQ(julianFromCalendar(1, c.month, c.year), julianFromCalendar(1, c.sameMonth, c.sameYear))
            << c.month << "." << c.year;
    // 1 January 2000 is JD 2451544.5 (published).
    EXPECT_EQ(julianFromCalendar(1, 13, 1999), 51544.5);
}

TEST(CalendarBounds, ExtremeValuesGiveAFiniteMoment) {
    for (int month : {INT_MIN, INT_MAX, -1000000, 1000000})
        EXPECT_TRUE(std::isfinite(julianFromCalendar(1, month, 2025))) << month;
    for (int year : {-1, -2, -3, -4, -2025})
        EXPECT_TRUE(std::isfinite(julianFromCalendar(1, 3, year))) << year;
}

}  // namespace
}  // namespace nocta
