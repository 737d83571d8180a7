#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "calendar/digit_fields.hpp"
#include "calendar/julian_date.hpp"
#include "calendar/sexagesimal.hpp"
#include "calendar/shown_moment.hpp"
#include "calendar/light_time.hpp"
#include "calendar/short_texts.hpp"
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

TEST(SplitSexagesimal, RoundsToTheFieldFirstAndKeepsTheSign) {
    // The fields as the reports print them: whole (I3, sign kept on -0),
    // minutes (I3) and seconds with the field's decimals.
    struct Case {
        double x;
        int decimals;
        const char* shown;
    };
    const Case cases[] = {
        {3.6912, 2, "  3 41 28.32"},
        {-2.5, 1, " -2 30  0.0"},
        {-0.25, 1, " -0 15  0.0"},                 // the sign of a value between -1 and 0
        {-0.45, 1, " -0 27  0.0"},
        {-(50 + 20.0 / 60) / 60, 1, " -0 50 20.0"},  // a height just below the horizon
        {0.25, 1, "  0 15  0.0"},
        {23.99999, 2, " 23 59 59.96"},             // 59.964 s: no carry at two decimals
        {23.99999, 1, " 24  0  0.0"},              // ... but at one
        {13 + 46 / 60.0 + 59.96 / 3600, 1, " 13 47  0.0"},
        {31 / 60.0, 2, "  0 31  0.00"},             // stored a little below 31 minutes
        {0.99999, 1, "  1  0  0.0"},               // 59 min 59.964 s of a degree
        {-89.999999, 1, "-90  0  0.0"},
        {-1e-7, 1, " -0  0  0.0"},                 // as F keeps the sign of a rounded -0.0
    };
    for (const auto& c : cases) {
        Sexagesimal s = splitSexagesimal(c.x, c.decimals);
        EXPECT_EQ(wholeField(3, s) + layout::I(3, s.minutes) + layout::F(c.decimals + 4, c.decimals, s.seconds), c.shown)
            << c.x;
        EXPECT_EQ(s.negative, c.x < 0) << c.x;
    }
    // Hours of a circle that round to 24 h are 0 h.
    EXPECT_EQ(splitHours(23.99999, 1).whole, 0);
    EXPECT_EQ(splitHours(23.99999, 2).whole, 23);
    EXPECT_EQ(wholeField(1, splitSexagesimal(-0.5, 1)), "*");
}

TEST(ShownMinutes, TheMidnightRuleOfEveryReport) {
    // The one rule of the hours and minutes the reports show: minutes that
    // their field rounds to 60 are the next hour; a time of day that reaches
    // 24 h is 0 h (the nightly report's Sun, the minima table's UT), a
    // length keeps 24 h (the nightly report's night).  Each front end's
    // tests check that it shows what this gives.
    const struct {
        double hours;
        int decimals;
        int hour;
        const char* minutes;   // the F field of decimals + 3 columns
        int timeOfDayHour;
    } cases[] = {
        {7.999999, 1, 8, " 0.0", 8},      // 59.99994 minutes round up
        {7.9983, 1, 7, "59.9", 7},        // 59.898 stay in their hour
        {11.99999, 1, 12, " 0.0", 12},
        {23.999999, 1, 24, " 0.0", 0},    // midnight: 0 h of a time of day
        {24.0, 1, 24, " 0.0", 0},
        {23 + 59.99 / 60, 1, 24, " 0.0", 0},
        {5 + 59.97 / 60, 1, 6, " 0.0", 6},
        {5 + 59.94 / 60, 1, 5, "59.9", 5},
        {16.5, 1, 16, "30.0", 16},
        {23 + 59.994 / 60, 2, 23, "59.99", 23},  // two decimals keep 59.99
        {23 + 59.996 / 60, 2, 24, " 0.00", 0},
    };
    for (const auto& c : cases) {
        const HoursAndMinutes<double> length = splitHoursShownMinutes(c.hours, c.decimals);
        EXPECT_EQ(length.hours, c.hour) << c.hours;
        EXPECT_EQ(layout::F(c.decimals + 3, c.decimals, length.minutes), c.minutes) << c.hours;
        const HoursAndMinutes<double> time = splitTimeOfDayShownMinutes(c.hours, c.decimals);
        EXPECT_EQ(time.hours, c.timeOfDayHour) << c.hours;
        EXPECT_EQ(time.minutes, length.minutes) << c.hours;
    }
    // The night's length is held in 32 bits: 12.9995 h has 59.97 minutes.
    const HoursAndMinutes<float> night = splitHoursShownMinutes(12.9995f, 1);
    EXPECT_EQ(night.hours, 13);
    EXPECT_EQ(layout::F(4, 1, night.minutes), " 0.0");
}

TEST(ShownMoment, MidnightRoundedUpIsTheNextDay) {
    struct Case {
        ReducedJD jd;
        int day, month, year, weekday;
        const char* time;
    };
    const double lastSecond = (23 * 3600 + 59 * 60 + 59.999) / 86400;
    const Case cases[] = {
        // 1 and 2 January 2000 were a Saturday and a Sunday.
        {julianFromCalendar(1, 1, 2000) + lastSecond, 2, 1, 2000, 6, " 0  0  0.00"},
        {julianFromCalendar(31, 12, 2095) + 23 / 24.0, 31, 12, 2095, 5, "23  0  0.00"},
        {julianFromCalendar(28, 2, 2000) + lastSecond, 29, 2, 2000, 1, " 0  0  0.00"},
        {julianFromCalendar(1, 1, 2000) + 0.5, 1, 1, 2000, 5, "12  0  0.00"},
        {julianFromCalendar(1, 1, 2000) + 31 / 1440.0, 1, 1, 2000, 5, " 0 31  0.00"},
    };
    for (const auto& c : cases) {
        ShownMoment m = shownMoment(c.jd, 2);
        EXPECT_EQ(m.day, c.day) << c.jd;
        EXPECT_EQ(m.month, c.month) << c.jd;
        EXPECT_EQ(m.year, c.year) << c.jd;
        EXPECT_EQ(weekdayIndex(m.date), c.weekday) << c.jd;
        EXPECT_EQ(layout::I(2, m.time.whole) + layout::I(3, m.time.minutes) + layout::F(6, 2, m.time.seconds), c.time) << c.jd;
    }
    // The last second of 28 February 2100 rounds past the calendar's range.
    EXPECT_EQ(shownMoment(julianFromCalendar(28, 2, 2100) + lastSecond, 2).date, kCalendarEnd);
}

TEST(HeliocentricCorrection, LightTimeOfOneAstronomicalUnit) {
    const double oneAU = 499.0 / 86400.0;  // 499.0 s, days
    const double pi = std::numbers::pi;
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

TEST(TypedValues, TheRulesOfATimeOfDayAndADate) {
    // The menu's answer h,m,s.s takes every bound; ISO 8601 only a clock's
    // times, 24:00:00 as the end of the day and a leap second.
    const struct {
        int hours, minutes;
        float seconds;
        bool menu, iso;
    } times[] = {
        {0, 0, 0.0f, true, true},      {23, 59, 59.99f, true, true}, {24, 0, 0.0f, true, true},
        {23, 59, 60.0f, true, true},   {23, 60, 60.0f, true, false}, {24, 30, 0.0f, true, false},
        {0, 60, 0.0f, true, false},    {24, 0, 0.5f, true, false},   {25, 0, 0.0f, false, false},
        {0, 0, -1.0f, false, false},   {0, -1, 0.0f, false, false},  {-1, 0, 0.0f, false, false},
        {0, 0, 60.5f, false, false},   {0, 61, 0.0f, false, false},
    };
    for (const auto& t : times) {
        EXPECT_EQ(isTimeOfDay(t.hours, t.minutes, t.seconds, ClockRule::menuAnswer), t.menu)
            << t.hours << ":" << t.minutes << ":" << t.seconds;
        EXPECT_EQ(isTimeOfDay(t.hours, t.minutes, t.seconds, ClockRule::iso8601), t.iso)
            << t.hours << ":" << t.minutes << ":" << t.seconds;
    }
    // The menu's dates roll over past a month's end; ISO dates do not (the
    // Gregorian leap years: 2000 is one, 1900 and 2100 are not).
    const struct {
        int day, month, year;
        bool rollOver, exact;
    } dates[] = {
        {1, 1, 2000, true, true},    {31, 12, 2099, true, true},  {31, 2, 2001, true, false},
        {29, 2, 2000, true, true},   {29, 2, 2004, true, true},   {29, 2, 1900, true, false},
        {29, 2, 2100, true, false},  {31, 4, 2026, true, false},  {30, 4, 2026, true, true},
        {0, 1, 2000, false, false},  {32, 1, 2000, false, false}, {1, 0, 2000, false, false},
        {1, 13, 2000, false, false},
    };
    for (const auto& d : dates) {
        EXPECT_EQ(isCalendarDate(d.day, d.month, d.year, DayRule::rollOver), d.rollOver)
            << d.day << "." << d.month << "." << d.year;
        EXPECT_EQ(isCalendarDate(d.day, d.month, d.year, DayRule::exact), d.exact)
            << d.day << "." << d.month << "." << d.year;
    }
}

TEST(TypedValues, DigitsInFixedPositions) {
    const struct {
        const char* text;
        std::size_t at, n;
        std::optional<int> zero, refused;  // blanks counted 0, or refused
    } cases[] = {
        {"2001-12-12", 0, 4, 2001, 2001}, {"2001-12-12", 5, 2, 12, 12}, {" 5,2,2001", 0, 2, 5, std::nullopt},
        {"1 ", 0, 2, 10, std::nullopt},   {"12a", 1, 2, std::nullopt, std::nullopt},
        {"12", 1, 2, std::nullopt, std::nullopt},  // past the end
        {"-1", 0, 2, std::nullopt, std::nullopt},  {"", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digitsAt(c.text, c.at, c.n, BlankDigit::zero), c.zero) << c.text << " " << c.at;
        EXPECT_EQ(digitsAt(c.text, c.at, c.n, BlankDigit::refused), c.refused) << c.text << " " << c.at;
    }
}

TEST(TypedValues, TheCalendarsMomentsIncludeTheirDateAsShown) {
    EXPECT_TRUE(isCalendarMoment(kCalendarFirst));
    EXPECT_FALSE(isCalendarMoment(kCalendarFirst - 1e-6));
    EXPECT_TRUE(isCalendarMoment(kCalendarEnd - 0.006 / 86400));  // shows as 23:59:59.99
    EXPECT_FALSE(isCalendarMoment(kCalendarEnd - 0.004 / 86400));  // shows as 1 March 2100
    EXPECT_FALSE(isCalendarMoment(kCalendarEnd));
}

}  // namespace
}  // namespace nocta
