/*
 * Turns the dates of the command line into evenings and counts nights between them. nightDate
 * reads and checks one answer, nightRange builds a range from two of them, and tonightEvening
 * picks the evening that a moment belongs to. Day arithmetic goes through the date library's count
 * of days, with ymd and civil converting at its edges.
 */
#include "cli/night_dates.hpp"

#include <date/date.h>

#include <charconv>
#include <cstdio>

#include "calendar/julian_date.hpp"
#include "calendar/digit_fields.hpp"
#include "cli/usage_error.hpp"
#include "ephemeris/served_years.hpp"

namespace nocta::cli {

namespace {

date::year_month_day ymd(const CivilDate& d) {
    return date::year(d.year) / date::month(static_cast<unsigned>(d.month)) / date::day(static_cast<unsigned>(d.day));
}

CivilDate civil(date::year_month_day d) {
    return {static_cast<int>(static_cast<unsigned>(d.day())), static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(d.year())};
}

}  // namespace

std::string isoDate(const CivilDate& d) {
    char text[16];
    // The remainders bound the width of each field, so the text cannot outgrow the buffer; a valid
    // date of four-digit years passes unchanged.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

CivilDate addDays(const CivilDate& d, int days) {
    // Counting in days carries over months, years and leap days: 2027-01-31 and 1 give 2027-02-01.
    return civil(date::year_month_day(date::sys_days(ymd(d)) + date::days(days)));
}

CivilDate nightDate(std::string_view text, const CivilDate& today, std::string_view option) {
    std::string told = option.empty() ? std::string(text) : std::string(option) + " " + std::string(text);
    CivilDate d;
    if (text == "today") {
        d = today;
    } else if (text == "tomorrow") {
        d = addDays(today, 1);
    } else {
        std::optional<int> y, m, day;
        // The length is tested first, which keeps the two look-ups inside the text.
        if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
            y = digitsAt(text, 0, 4);
            m = digitsAt(text, 5, 2);
            day = digitsAt(text, 8, 2);
        }
        if (!y || !m || !day)
            throw UsageError(told + ": a date is YYYY-MM-DD (the night that begins on that evening), today or tomorrow");
        d = {*day, *m, *y};
        if (!isCalendarDate(d.day, d.month, d.year, DayRule::exact)) throw UsageError(told + ": there is no such date");
    }
    // The words are resolved in the message, so that a year out of range is seen: "--from today
    // (2100-01-01)".
    if (text == "today" || text == "tomorrow") told += " (" + isoDate(d) + ")";
    if (!isServedYear(d.year))
        throw UsageError(told + ": the Sun and Moon are served for the nights of " + std::to_string(kFirstServedYear) +
                         " to " + std::to_string(kLastServedYear));
    return d;
}

NightRange nightRange(const std::optional<std::string>& from, const std::optional<std::string>& to,
                      const CivilDate& today) {
    NightRange r;
    r.first = from ? nightDate(*from, today, "--from") : nightDate("today", today, "");
    r.last = to ? nightDate(*to, today, "--to") : r.first;
    if (nightCount(r) < 1)
        throw UsageError("--to " + isoDate(r.last) + " is before --from " + isoDate(r.first));
    return r;
}

int nightCount(const NightRange& nights) {
    // Both ends count: the 12th to the 14th is 2 + 1 = 3 nights, and a last evening one day before
    // the first gives 0, which nightRange refuses.
    return static_cast<int>((date::sys_days(ymd(nights.last)) - date::sys_days(ymd(nights.first))).count()) + 1;
}

CivilDate tonightEvening(UtcSeconds now, const Zone& zone, const DawnOfNight& dawn) {
    const auto local = now + zone.offsetAt(now);
    const auto localDay = date::floor<date::days>(local);
    const CivilDate today = civil(date::year_month_day(localDay));
    const CivilDate yesterday = addDays(today, -1);
    if (dawn) {
        // Compared in UTC, as dawn gives it. At 02:00 on the 13th, with dawn at 06:30, the evening
        // is the 12th; from 06:30 on it is the 13th.
        if (std::optional<UtcSeconds> end = dawn(yesterday)) return now < *end ? yesterday : today;
    }
    // No dawn known: the night runs from local noon to noon.
    return local < localDay + std::chrono::hours(12) ? yesterday : today;
}

}  // namespace nocta::cli
