#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "calendar/julian_date.hpp"
#include "calendar/time_texts.hpp"
#include "platform/format.hpp"

namespace nocta {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (an independent civil
// calendar, by the era method).
long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
// ReducedJD of 0h UT of 1970-01-01 is 40587.5.
double reducedJD(int y, int m, int d) { return daysFromCivil(y, m, d) + 40587.5; }

TEST(JulianFromCalendar, KnownDates) {
    struct Case {
        int d, m, y;
        double jd;
    };
    const Case cases[] = {
        {1, 1, 1904, 16480.5}, {1, 1, 2000, 51544.5}, {29, 2, 2000, 51603.5}, {1, 3, 2000, 51604.5},
        {28, 2, 2100, 88127.5}, {12, 12, 2001, 52255.5}, {30, 10, 1987, 47098.5}, {31, 12, 2099, 88068.5},
    };
    for (const auto& c : cases) EXPECT_EQ(julianFromCalendar(c.d, c.m, c.y), c.jd) << c.d << "." << c.m << "." << c.y;
    // Days past the end of a month roll over.
    EXPECT_EQ(julianFromCalendar(31, 2, 2001), julianFromCalendar(3, 3, 2001));
}

TEST(CalendarConversions, EveryDayFrom1904To2100AgreesWithTheCivilCalendar) {
    using namespace std::chrono;
    for (sys_days day = sys_days(year{1904} / 1 / 1); day < sys_days(year{2100} / 3 / 1); day += days{1}) {
        year_month_day ymd(day);
        int y = int(ymd.year()), m = int(unsigned(ymd.month())), d = int(unsigned(ymd.day()));
        double jd = julianFromCalendar(d, m, y);
        ASSERT_EQ(jd, reducedJD(y, m, d)) << d << "." << m << "." << y;
        CalendarMoment c = calendarFromJulian(jd + 0.25);
        ASSERT_EQ(c.year, y);
        ASSERT_EQ(c.month, m);
        ASSERT_DOUBLE_EQ(c.day, d + 0.25);
        // Monday = 0.
        ASSERT_EQ(weekdayIndex(jd), int((weekday(day).iso_encoding() + 6) % 7));
    }
}

TEST(CalendarFromJulian, EdgeCases) {
    CalendarMoment a = calendarFromJulian(51603.5);
    EXPECT_EQ(a.day, 29.0);
    EXPECT_EQ(a.month, 2);
    EXPECT_EQ(a.year, 2000);
    CalendarMoment b = calendarFromJulian(51544.999);
    EXPECT_NEAR(b.day, 1.499, 1e-9);
    EXPECT_EQ(b.month, 1);
    CalendarMoment c = calendarFromJulian(16480.5);
    EXPECT_EQ(c.day, 1.0);
    EXPECT_EQ(c.year, 1904);
}

TEST(Weekday, IndexAndNames) {
    EXPECT_EQ(weekdayIndex(52255.5), 2);
    EXPECT_EQ(weekdayIndex(52255.99), 2);
    EXPECT_EQ(weekdayIndex(51544.5), 5);
    EXPECT_EQ(englishWeekday(2), "Wednesday ");
    EXPECT_EQ(englishWeekday(0), "Monday    ");
    EXPECT_EQ(slovakWeekday(6), "Nedela    ");
    EXPECT_EQ(slovakWeekdayAbbrev(4), "Pi");
    EXPECT_EQ(dayOfYear(julianFromCalendar(29, 2, 2000)), 60);
    EXPECT_EQ(dayOfYear(julianFromCalendar(1, 3, 2001)), 60);
}

TEST(SplitSexagesimal, SignsAndRounding) {
    struct Case {
        double x;
        int whole, minutes;
        double seconds;
    };
    const Case cases[] = {{3.6912, 3, 41, 28.32}, {-2.5, -2, 30, 0.0}, {-0.25, 0, 15, 0.0}, {23.99999, 23, 59, 59.964}};
    for (const auto& c : cases) {
        Sexagesimal s = splitSexagesimal(c.x);
        EXPECT_EQ(s.whole, c.whole) << c.x;
        EXPECT_EQ(s.minutes, c.minutes) << c.x;
        EXPECT_NEAR(s.seconds, c.seconds, 1e-6) << c.x;
    }
    Sexagesimal s = splitSexagesimal(23.99999);
    EXPECT_EQ(fmt::F(6, 2, s.seconds), " 59.96");
    EXPECT_EQ(fmt::F(5, 1, s.seconds), " 60.0");
}

TEST(SiderealTime, AgreesWithTheIau1982Formula) {
    // 1 January 2000, 0h UT: 6h 39m 52.27s.
    EXPECT_NEAR(siderealTimeAtZeroUT(51544.5), 6.6647, 0.0001);
    // Greenwich mean sidereal time at 0h UT (Aoki et al. 1982), within about a second.
    for (int y = 1904; y <= 2099; y += 5) {
        for (int m : {1, 4, 7, 10}) {
            double jd = julianFromCalendar(1, m, y);
            double t = (jd + 2400000.0 - 2451545.0) / 36525.0;
            double s = 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
            double h = std::fmod(s / 3600.0, 24.0);
            if (h < 0) h += 24.0;
            double v = siderealTimeAtZeroUT(jd);
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 24.0);
            double diff = std::remainder(v - h, 24.0) * 3600.0;
            EXPECT_LT(std::fabs(diff), 2.0) << y << "-" << m;
        }
    }
}

TEST(HeliocentricCorrection, LightTimeOfOneAstronomicalUnit) {
    const double oneAU = 499.0 / 86400.0;  // 499.0 s, days
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(heliocentricCorrection(0, 0, {1, 0, 0}), oneAU, 1e-8);
    EXPECT_NEAR(heliocentricCorrection(0, 6, {0, 1, 0}), oneAU, 1e-8);
    EXPECT_NEAR(heliocentricCorrection(pi / 2, 0, {0, 0, -1}), -oneAU, 1e-8);
    EXPECT_NEAR(heliocentricCorrection(0, 12, {1, 0, 0}), -oneAU, 1e-8);
    EXPECT_NEAR(heliocentricCorrection(0, 6, {1, 0, 0}), 0.0, 1e-8);
}

TEST(ShortTexts, DigitsAndLowerCase) {
    EXPECT_EQ(digitsText(1999, 2), "1999");
    EXPECT_EQ(digitsText(987, 2), "0987");
    EXPECT_EQ(digitsText(12345, 2), "2345");
    EXPECT_EQ(digitsText(7, 0), "07  ");
    EXPECT_EQ(digitsText(90, 0), "90  ");
    std::string name = "RZ CAS 1x";
    lowerCaseName(name);
    EXPECT_EQ(name, "rz cas 1x");
}

}  // namespace
}  // namespace nocta
