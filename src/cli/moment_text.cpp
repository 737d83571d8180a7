#include "cli/moment_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "calendar/julian_date.hpp"
#include "calendar/shown_moment.hpp"
#include "calendar/digit_fields.hpp"
#include "cli/night_dates.hpp"
#include "cli/quoted_text.hpp"
#include "cli/usage_error.hpp"
#include "cli/zone.hpp"
#include "platform/format.hpp"

namespace nocta::cli {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void noMoment(std::string_view text, const std::string& why) {
    throw UsageError(quotedText(text) + " is no moment: " + why);
}

constexpr const char* kForms =
    "write a Julian date (2451234.6538 or 51234.6538) or an ISO date or moment of UT (2001-12-12, "
    "2001-12-12T22:15:30.5Z)";

// ddddd.ddddd... as a Julian date, full or less 2400000; nothing when the
// text is no such number.
std::optional<ReducedJD> julianText(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || whole.size() > 9) return std::nullopt;
    for (char c : whole)
        if (!isDigit(c)) return std::nullopt;
    for (char c : decimals)
        if (!isDigit(c)) return std::nullopt;
    long long days = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), days);
    if (days >= kJulianDateDays) days -= kJulianDateDays;
    if (days >= 100000) {
        // Far outside every range: its plain value, for the caller to refuse.
        double fraction = 0;
        const std::string text0 = "0." + std::string(decimals) + "0";
        std::from_chars(text0.data(), text0.data() + text0.size(), fraction);
        return static_cast<double>(days) + fraction;
    }
    // Five integer digits and the decimals, summed digit by digit as the
    // converter sums its answer ddddd.ddddd; decimals past the fifth follow.
    const std::string digits = std::to_string(100000 + days).substr(1);
    auto decimal = [&](std::size_t k) { return k <= decimals.size() ? decimals[k - 1] - '0' : 0; };
    std::array<int, 5> whole5{}, decimals5{};
    for (std::size_t k = 1; k <= 5; ++k) {
        whole5[k - 1] = digits[k - 1] - '0';
        decimals5[k - 1] = decimal(k);
    }
    double jd = julianFromDigits(whole5, decimals5);
    for (std::size_t k = 6; k <= decimals.size(); ++k) jd += decimal(k) * std::pow(10.0, -static_cast<int>(k));
    return jd;
}

// YYYY-MM-DD[(T| )hh:mm[:ss[.s...]]][Z]; nothing when the text does not
// have that shape, a UsageError when a part lies outside its range.
std::optional<ReducedJD> isoText(std::string_view text) {
    auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (*month < 1 || *month > 12) noMoment(text, "there is no month " + std::to_string(*month));
    if (!isCalendarDate(*day, *month, *year, DayRule::exact)) noMoment(text, "there is no such day");
    // Before 1904 the calendar's four-year cycles do not count back: such a
    // date is outside, whatever julianFromCalendar would make of it.
    if (*year < 1904) return kCalendarFirst - 1.0;
    std::string_view rest = text.substr(10);
    if (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) rest.remove_suffix(1);
    int hours = 0, minutes = 0;
    float seconds = 0;  // held in 32 bits, as the converter holds them
    if (!rest.empty()) {
        auto h = digitsAt(rest, 1, 2), m = digitsAt(rest, 4, 2);
        if ((rest[0] != 'T' && rest[0] != 't' && rest[0] != ' ') || !h || !m || rest[3] != ':') {
            if (rest.find_first_of("+-") != std::string_view::npos)
                noMoment(text, "times are UT: write them without an offset, or with Z");
            return std::nullopt;
        }
        hours = *h;
        minutes = *m;
        if (rest.size() > 6) {
            const std::string_view s = rest.substr(7);
            double value = -1;
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            if (rest[6] != ':' || s.size() < 2 || !isDigit(s[0]) || !isDigit(s[1]) || ec != std::errc() ||
                end != s.data() + s.size() || (s.size() > 2 && s[2] != '.')) {
                if (rest.find_first_of("+-") != std::string_view::npos)
                    noMoment(text, "times are UT: write them without an offset, or with Z");
                return std::nullopt;
            }
            seconds = static_cast<float>(value);
        }
        if (!isTimeOfDay(hours, minutes, seconds, ClockRule::iso8601))
            noMoment(text, "a time of day runs from 00:00 to 24:00:00, minutes 0 to 59, seconds 0 to 60");
    }
    // As the converter adds a time of the observation to 0h UT of the date.
    return momentOfDay(julianFromCalendar(*day, *month, *year), hours, minutes, seconds);
}

// "03:41:28.32" of a time split for hundredths of a second.
std::string clockText(int hours, int minutes, double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%05.2f", hours, minutes, seconds);
    return text;
}

std::string dateText(ReducedJD date) {
    const CalendarMoment c = calendarFromJulian(date);
    return isoDate({static_cast<int>(c.day), c.month, c.year});
}

}  // namespace

ReducedJD momentFromText(std::string_view text) {
    std::optional<ReducedJD> jd = julianText(text);
    if (!jd) jd = isoText(text);
    if (!jd) noMoment(text, kForms);
    // The calendar's exact span, also for the date as shown after rounding.
    if (!isCalendarMoment(*jd))
        throw UsageError(quotedText(text) + " lies outside the dates the calendar handles: " + calendarSpanText());
    return *jd;
}

std::string calendarSpanText() {
    // The calendar's conversions stop short of kCalendarEnd: its date is the
    // day after the last one they handle.
    const CalendarMoment last = calendarFromJulian(kCalendarEnd - 1);
    const std::string endDate = isoDate(addDays({static_cast<int>(last.day), last.month, last.year}, 1));
    auto jd = [](ReducedJD reduced) { return " (JD " + layout::fixed(1, reduced + kJulianDateOffset) + ")"; };
    return "from " + dateText(kCalendarFirst) + jd(kCalendarFirst) + " up to, not including, " + endDate +
           jd(kCalendarEnd);
}

ShownUtc shownUtc(ReducedJD jd) {
    const ShownMoment m = shownMoment(jd, 2);
    std::string weekday(englishWeekday(weekdayIndex(m.date)));
    weekday.erase(weekday.find_last_not_of(' ') + 1);
    return {m.date, dateText(m.date) + "T" + clockText(m.time.whole, m.time.minutes, m.time.seconds) + "Z", weekday};
}

std::string shownZoneTime(ReducedJD jd, std::chrono::seconds offset) {
    // The hundredths of the UT time shown, shifted by whole seconds: the
    // seconds' digits stay those of the UT time.
    const ShownMoment m = shownMoment(jd, 2);
    const std::string seconds = clockText(0, 0, m.time.seconds).substr(6);  // "28.32"
    long long hundredths = (m.time.whole * 3600LL + m.time.minutes * 60LL + offset.count()) * 100 +
                           std::stoi(seconds.substr(0, 2)) * 100 + std::stoi(seconds.substr(3, 2));
    long long days = hundredths >= 0 ? hundredths / 8640000 : -((8639999 - hundredths) / 8640000);
    hundredths -= days * 8640000;
    const long long s = hundredths / 100;
    return dateText(m.date + static_cast<double>(days)) + "T" +
           clockText(static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                     static_cast<double>(s % 60) + static_cast<double>(hundredths % 100) / 100.0) +
           offsetText(offset);
}

std::string shownZoneTime(ReducedJD jd, const Zone& zone) {
    // The offset in force at the moment shown, taken at its whole second
    // (an offset changes on one): rounding it to the nearest second would
    // put 00:59:59.50Z after a change at 01:00:00Z.
    const ShownMoment m = shownMoment(jd, 2);
    const UtcSeconds second = utcFromJulian(m.date + kJulianDateOffset) +
                              std::chrono::seconds(m.time.whole * 3600LL + m.time.minutes * 60LL +
                                                   static_cast<long long>(std::floor(m.time.seconds)));
    return shownZoneTime(jd, zone.offsetAt(second));
}

}  // namespace nocta::cli
