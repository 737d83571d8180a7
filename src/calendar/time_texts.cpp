/*
 * Splits hours, degrees and moments into printed parts, and holds the light-time correction and
 * two small text helpers. The splits build on one another: splitHours wraps splitSexagesimal,
 * shownMoment uses it on the fraction of the day and moves the date on when the time reaches 24 h,
 * and isCalendarMoment judges the date so shown.
 */
#include "calendar/time_texts.hpp"

#include <cmath>

#include "calendar/angles.hpp"
#include "platform/format.hpp"

namespace nocta {

namespace {

template <class Real>
HoursAndMinutes<Real> carriedMinutes(Real hours, int decimals) {
    HoursAndMinutes<Real> t = splitHoursMinutes(hours);
    // The decimals decide the carry: 2.9999 h has 59.994 minutes, which is 3 h 0 with one decimal
    // but stays 2 h 59.99 with two.
    if (layout::shownValue(decimals, static_cast<double>(t.minutes)) >= 60.0) {
        t.minutes = 0;
        ++t.hours;
    }
    return t;
}

}  // namespace

HoursAndMinutes<double> splitHoursShownMinutes(double hours, int decimals) { return carriedMinutes(hours, decimals); }
HoursAndMinutes<float> splitHoursShownMinutes(float hours, int decimals) { return carriedMinutes(hours, decimals); }

HoursAndMinutes<double> splitTimeOfDayShownMinutes(double hours, int decimals) {
    HoursAndMinutes<double> t = carriedMinutes(hours, decimals);
    // The wrap must follow the carry: 23.9999 h with one decimal first becomes 24 h and only then
    // 0 h.
    if (t.hours == 24) t.hours = 0;
    return t;
}

Sexagesimal splitSexagesimal(double x, int secondsDecimals) {
    double a = std::fabs(x);
    int whole = static_cast<int>(a);
    double t = (a - whole) * 60.0;
    int minutes = static_cast<int>(t);
    double seconds = (t - minutes) * 60.0;
    // What the field would round to 60 is the next minute, and 60 minutes
    // the next hour or degree.
    if (layout::shownValue(secondsDecimals, seconds) >= 60.0) {
        seconds = 0.0;
        ++minutes;
    }
    // Runs after the seconds' carry, which can lift 59 minutes to 60: 1.99999 with one decimal is
    // 1 59 59.964 before the carries and 2 0 0.0 after them.
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
    return {x < 0 ? -whole : whole, minutes, seconds, x < 0};
}

Sexagesimal splitHours(double hours, int secondsDecimals) {
    Sexagesimal s = splitSexagesimal(hours, secondsDecimals);
    if (s.whole == 24) s.whole = 0;
    return s;
}

std::string wholeField(int w, const Sexagesimal& s) {
    if (!(s.negative && s.whole == 0)) return layout::I(w, s.whole);
    if (w < 2) return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
    return layout::X(w - 2) + "-0";
}

ShownMoment shownMoment(ReducedJD jd, int secondsDecimals) {
    CalendarMoment c = calendarFromJulian(jd);
    int day = static_cast<int>(c.day);
    const double fraction = c.day - day;
    ShownMoment m{std::floor(jd - 0.5) + 0.5, day, c.month, c.year, splitSexagesimal(fraction * 24.0, secondsDecimals)};
    if (m.time.whole == 24) {
        // Rounded up to midnight: 0 h of the next day.
        m.date += 1.0;
        c = calendarFromJulian(m.date);
        m.day = static_cast<int>(c.day);
        m.month = c.month;
        m.year = c.year;
        m.time.whole = 0;
    }
    return m;
}

// The light time for one AU, days: 0.00577546 as stored in 32 bits
// (499.0 s; the published value is 499.004784 s).
constexpr double kLightDaysPerAU32 = static_cast<double>(0.00577546f);

bool isCalendarMoment(ReducedJD jd) { return jd >= kCalendarFirst && shownMoment(jd, 2).date < kCalendarEnd; }

double heliocentricCorrection(double dec, double ra, const std::array<double, 3>& v) {
    return heliocentricCorrection(lightTimeDirection(dec, ra), v);
}

std::array<double, 3> lightTimeDirection(double dec, double ra) {
    // Unit vector towards the star.
    return {std::cos(dec) * std::cos(ra / kHoursPerRadian32), std::cos(dec) * std::sin(ra / kHoursPerRadian32),
            std::sin(dec)};
}

// c must be a unit vector for the sum to be a projection in AU. The terms add in the order 1, 2,
// 0; another order could change the last bits.
double heliocentricCorrection(const std::array<double, 3>& c, const std::array<double, 3>& v) {
    // Projection times the light time for one AU, days.
    return (v[1] * c[1] + v[2] * c[2] + v[0] * c[0]) * kLightDaysPerAU32;
}

// value must lie in 0..999999999 for each quotient to be one digit, and extra must be at most 8
// for the cut to start inside the text.
std::string digitsText(int value, int extra) {
    // Nine-digit form of value with leading zeros in positions 2..10.
    std::string work(10, ' ');
    int p10 = 100000000;
    for (int p = 8; p >= 0; --p) {
        int q = value / p10;
        // p = 8 writes index 1 and p = 0 index 9, so index 0 stays blank.
        work[static_cast<std::size_t>(10 - p - 1)] = static_cast<char>(q + 48);
        value -= q * p10;
        p10 /= 10;
    }
    std::string out = work.substr(static_cast<std::size_t>(9 - extra - 1), static_cast<std::size_t>(extra + 2));
    out.resize(4, ' ');
    return out;
}

void lowerCaseName(std::string& name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

}  // namespace nocta
