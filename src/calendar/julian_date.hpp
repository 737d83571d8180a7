// Julian dates and the Gregorian calendar.
//
// All dates inside the program are ReducedJD: the Julian date minus 2400000,
// in days of UT; 0h UT of a date ends in .5.  The conversions use a four-year
// cycle from 1 January 1904 and are exact from then to 28 February 2100.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace nocta {

using ReducedJD = double;

// A ReducedJD plus kJulianDateOffset is the Julian date; kJulianDateDays is the
// same whole number of days, for texts that write a Julian date in full.
inline constexpr long long kJulianDateDays = 2400000;
inline constexpr double kJulianDateOffset = static_cast<double>(kJulianDateDays);

// First and last-plus-one moment that the calendar conversions handle exactly.
inline constexpr ReducedJD kCalendarFirst = 16480.5;  // 1 January 1904, 0h UT
inline constexpr ReducedJD kCalendarEnd = 88128.5;    // 1 March 2100, 0h UT

// ReducedJD of 0h UT of day.month.year (month 1..12, year with four digits).
// Days past the end of a month roll over: 31.2.2001 is 3 March 2001; so do
// months outside 1..12: month 13 of 2001 is January 2002.
ReducedJD julianFromCalendar(int day, int month, int year);

struct CalendarMoment {
    double day;  // day of the month, with the fraction of the day since 0h UT
    int month;
    int year;
};
CalendarMoment calendarFromJulian(ReducedJD jd);

// The date converter's two sums, to the bit wherever a moment is typed:
// ddddd.ddddd digit by digit (the k-th integer digit times 10^(5-k) and the
// k-th decimal times 10^-k, k = 1..5, in that order), and a time of day
// added to 0h UT term by term, its seconds held in 32 bits.
ReducedJD julianFromDigits(const std::array<int, 5>& whole, const std::array<int, 5>& decimals);
ReducedJD momentOfDay(ReducedJD jd0, int hours, int minutes, float seconds);

// The rules a typed time of day is held to.
enum class ClockRule {
    // The menu's answer h,m,s.s: hours 0..24, minutes 0..60, seconds 0..60,
    // bounds included and in any combination; momentOfDay adds what is
    // past the day to the next one (24,30,0 is 0:30 of the next day).
    menuAnswer,
    // An ISO 8601 time: hours 0..24, 24 only as 24:00:00 (the end of the
    // day), minutes 0..59, seconds 0..60 (60 a leap second).  A log that
    // writes 24:30 or 00:60 holds a slip of the pen, not a moment.
    iso8601,
};
bool isTimeOfDay(int hours, int minutes, float seconds, ClockRule rule);

// The rules a typed calendar date is held to.
enum class DayRule {
    // The menu's dates: day 1..31 and month 1..12 whatever the month;
    // julianFromCalendar rolls 31.2. over into March.
    rollOver,
    // A day its month has (no 2001-02-30), as ISO 8601 dates are read.
    exact,
};
bool isCalendarDate(int day, int month, int year, DayRule rule);

// 0 = Monday .. 6 = Sunday, for the UT day containing jd (jd >= -1.5).
int weekdayIndex(ReducedJD jd);

// Name tables indexed by weekdayIndex.
std::string_view englishWeekday(int index);     // 10 columns, "Monday    "
std::string_view slovakWeekday(int index);      // 10 columns, "Pondelok  "
std::string_view slovakWeekdayAbbrev(int index);  // 2 columns, "Po"

// The day of the year (1 = 1 January) of the date containing jd.
int dayOfYear(ReducedJD jd);

// The Gregorian date of the UT day containing jd as "d.m.yyyy" ("1.3.2100"),
// for messages: right beyond 2100 as well, where calendarFromJulian is not.
std::string gregorianDateText(ReducedJD jd);

}  // namespace nocta
