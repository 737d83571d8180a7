/*
 * Places round calendar dates on a cycle axis. The elements turn the cycle range into a range of
 * Julian dates; steps of years, then months, then days are tried from fine to coarse, and the
 * first one accepted supplies the ticks. One filter drops the dates outside the range and turns
 * the others back into cycles.
 */
#include "oc/date_axis.hpp"

#include <cmath>
#include <cstdio>

#include <erfa.h>

namespace nocta::oc {

namespace {

// The Julian date of 0h of a date (months past 12 roll into the next year).
double julianDateOf(int year, int month, int day) {
    // The year must take its carry before the month is reduced: month 14 of 2020 gives 13 / 12 = 1
    // year more and 13 % 12 + 1 = month 2 of 2021.
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    double jd0 = 0, jd = 0;
    eraCal2jd(year, month, day, &jd0, &jd);
    return jd0 + jd;
}

struct Date {
    int year, month, day;
};

Date dateOf(double jd) {
    int y = 0, m = 0, d = 0;
    double fraction = 0;
    eraJd2cal(jd, 0.0, &y, &m, &d, &fraction);
    return {y, m, d};
}

// The smallest multiple of step not below v (v may be negative).
long long roundedUp(long long v, long long step) {
    // Division truncates toward zero, so a negative v is already rounded up: -7 by 5 gives -5,
    // while 7 by 5 needs q + 1 and gives 10.
    const long long q = v / step;
    return q * step >= v ? q * step : (q + 1) * step;
}

}  // namespace

std::vector<DateTick> dateTicks(const Elements& elements, double lo, double hi, int count) {
    std::vector<DateTick> ticks;
    // The negated comparisons turn away NaN as well.
    if (!(elements.period > 0) || !(hi > lo) || count < 1) return ticks;
    const double first = elements.epoch + elements.period * lo, last = elements.epoch + elements.period * hi;
    const double span = last - first;
    const Date start = dateOf(first);
    auto add = [&](double jd, const char* format, int a, int b, int c) {
        if (jd < first || jd > last) return;
        char text[32];
        std::snprintf(text, sizeof text, format, a, b, c);
        ticks.push_back({(jd - elements.epoch) / elements.period, text});
    };
    for (int years : {1, 2, 5, 10, 20, 50, 100, 200, 500}) {
        // Ten years with a count of 6 refuse the step of 1 year (10 ticks) and take 2 (5 ticks).
        if (span / (365.25 * years) > count) continue;
        if (span < 365.25 * 2 && years == 1) break;  // months tell more
        for (long long y = roundedUp(start.year, years); julianDateOf(static_cast<int>(y), 1, 1) <= last; y += years)
            add(julianDateOf(static_cast<int>(y), 1, 1), "%d", static_cast<int>(y), 0, 0);
        return ticks;
    }
    for (int months : {1, 2, 3, 6}) {
        if (span / (30.44 * months) > count) continue;
        if (span < 61 && months == 1) break;  // days tell more
        const long long from = static_cast<long long>(start.year) * 12 + (start.month - 1);
        for (long long m = roundedUp(from, months);; m += months) {
            // The floor keeps the month in 1..12 for negative m too: m = -1 is month 12 of year
            // -1.
            const int y = static_cast<int>(std::floor(static_cast<double>(m) / 12)), month = static_cast<int>(m - 12LL * y) + 1;
            const double jd = julianDateOf(y, month, 1);
            if (jd > last) break;
            add(jd, "%d-%02d", y, month, 0);
        }
        return ticks;
    }
    // Days of the month 1, 1 + step, ...; none so late that the next month's
    // first would crowd it.
    for (int days : {1, 2, 5, 10}) {
        if (span / days > count && days != 10) continue;
        // Julian dates begin at noon, so 0h lies at .5; this is the midnight at or before first.
        for (double jd = std::floor(first - 0.5) + 0.5; jd <= last; ++jd) {
            const Date d = dateOf(jd);
            // With a step of 5 the last day allowed is 29 - 2 = 27, which gives 1, 6, 11, 16, 21,
            // 26 and no 31.
            if ((d.day - 1) % days == 0 && (days == 1 || d.day <= 29 - days / 2))
                add(jd, "%d-%02d-%02d", d.year, d.month, d.day);
        }
        return ticks;
    }
    return ticks;
}

}  // namespace nocta::oc
