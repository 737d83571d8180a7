#include "calendar/julian_date.hpp"

#include <chrono>
#include <cmath>

namespace nocta {

namespace {

// Start of month m (1..13) as a day of a common year, less 30 (m - 1).
constexpr int kMonthCorrection[14] = {0, 0, 1, -1, 0, 0, 1, 1, 2, 3, 3, 4, 4, 5};
// Day within the four-year cycle on which year k starts (k = 0 is the leap year).
constexpr int kCycleStart[5] = {0, 366, 731, 1096, 1461};

constexpr std::string_view kEnglish = "Monday    Tuesday   Wednesday Thursday  Friday    Saturday  Sunday    ";
constexpr std::string_view kSlovak = "Pondelok  Utorok    Streda    Stvrtok   Piatok    Sobota    Nedela    ";
constexpr std::string_view kSlovakAbbrev = "PoUtStStPiSoNe";

}  // namespace

ReducedJD julianFromCalendar(int day, int month, int year) {
    // A month outside 1..12 (typed as it came) carries into the years, as a
    // day past the end of its month carries into the next month; it must not
    // index past the month table.
    if (month < 1 || month > 12) {
        long long m0 = month - 1LL;
        long long carry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
        year = static_cast<int>(year + carry);
        month = static_cast<int>(m0 - 12 * carry + 1);
    }
    // Year within the four-year cycle (0..3 also before year 0); leap day
    // counted from March on.
    int r = year % 4;
    if (r < 0) r += 4;
    int leap = (r == 0 && month >= 3) ? 1 : 0;
    int cycles = (year - 1904) / 4;
    // The month correction enters as a 32-bit float.
    float correction = static_cast<float>(kMonthCorrection[month]);
    return cycles * 1461.0 + correction + 30.0 * (month - 1) + kCycleStart[r] + day + leap + 16479.5;
}

ReducedJD julianFromDigits(const std::array<int, 5>& whole, const std::array<int, 5>& decimals) {
    double jd = 0;
    for (int k = 1; k <= 5; ++k)
        jd += whole[static_cast<std::size_t>(k - 1)] * std::pow(10.0, 5 - k) +
              decimals[static_cast<std::size_t>(k - 1)] * std::pow(10.0, -k);
    return jd;
}

bool isTimeOfDay(int hours, int minutes, float seconds, ClockRule rule) {
    if (hours < 0 || minutes < 0 || seconds < 0.0f || hours > 24 || seconds > 60.0f) return false;
    if (rule == ClockRule::menuAnswer) return minutes <= 60;
    return minutes <= 59 && (hours < 24 || (minutes == 0 && seconds == 0.0f));
}

bool isCalendarDate(int day, int month, int year, DayRule rule) {
    if (day < 1 || day > 31 || month < 1 || month > 12) return false;
    if (rule == DayRule::rollOver) return true;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

ReducedJD momentOfDay(ReducedJD jd0, int hours, int minutes, float seconds) {
    return jd0 + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
}

CalendarMoment calendarFromJulian(ReducedJD jd) {
    // Whole four-year cycles since 1 January 1904, 0h UT.
    double q = (jd - 16480.5) / 1461.0;
    int n = static_cast<int>(q);
    double d = jd - n * 1461.0 - 16480.5;
    // Year of the cycle; d becomes the day of the year counted from 1.
    int k = 1;
    for (; k <= 4; ++k) {
        if (kCycleStart[k] > d) {
            d = d - kCycleStart[k - 1] + 1.0;
            break;
        }
    }
    int year = 4 * n + k + 1903;
    // Month: the first month start that lies beyond d.
    int m = 2;
    for (; m <= 13; ++m) {
        double e = d - kMonthCorrection[m] - 30.0 * (m - 1);
        if (m >= 3 && k == 1) e -= 1.0;
        if (e < 1.0) break;
    }
    double day = d - kMonthCorrection[m - 1] - 30.0 * (m - 2);
    if (m >= 4 && k == 1) day -= 1.0;
    return {day, m - 1, year};
}

int weekdayIndex(ReducedJD jd) { return static_cast<int>(std::fmod(jd + 1.5, 7.0)); }

std::string_view englishWeekday(int index) { return kEnglish.substr(static_cast<std::size_t>(index) * 10, 10); }
std::string_view slovakWeekday(int index) { return kSlovak.substr(static_cast<std::size_t>(index) * 10, 10); }
std::string_view slovakWeekdayAbbrev(int index) {
    return kSlovakAbbrev.substr(static_cast<std::size_t>(index) * 2, 2);
}

int dayOfYear(ReducedJD jd) {
    CalendarMoment c = calendarFromJulian(jd);
    return static_cast<int>(julianFromCalendar(static_cast<int>(c.day), c.month, c.year) -
                            julianFromCalendar(1, 1, c.year)) + 1;
}

std::string gregorianDateText(ReducedJD jd) {
    using namespace std::chrono;
    // The Julian day number of the date; day number 2440588 is 1 January 1970.
    const long long dayNumber = static_cast<long long>(std::floor(jd + (kJulianDateOffset + 0.5)));
    const year_month_day date{sys_days{days{dayNumber - 2440588}}};
    return std::to_string(static_cast<unsigned>(date.day())) + "." + std::to_string(static_cast<unsigned>(date.month())) +
           "." + std::to_string(static_cast<int>(date.year()));
}

}  // namespace nocta
