/*
 * Splits hours and degrees into the parts that report fields print, carrying upward what a field
 * would round to 60. The carry is decided by layout::shownValue, so each split must be given the
 * decimals of the field it is printed in. The time-of-day forms run the general split first and
 * then turn 24 h into 0 h.
 */
#include "calendar/sexagesimal.hpp"

#include <cmath>

#include "platform/format.hpp"

namespace nocta {

namespace {

template <class Real>
HoursAndMinutes<Real> carriedMinutes(Real hours, int decimals) {
    HoursAndMinutes<Real> t = splitHoursMinutes(hours);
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
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
    // An int has no -0, so the sign is returned apart: -0.5 gives whole 0, minutes 30 and negative
    // true.
    return {x < 0 ? -whole : whole, minutes, seconds, x < 0};
}

Sexagesimal splitHours(double hours, int secondsDecimals) {
    Sexagesimal s = splitSexagesimal(hours, secondsDecimals);
    if (s.whole == 24) s.whole = 0;
    return s;
}

std::string wholeField(int w, const Sexagesimal& s) {
    if (!(s.negative && s.whole == 0)) return layout::I(w, s.whole);
    // "-0" needs two columns; a narrower field is filled with asterisks, and a width of 0 or less
    // gives an empty text.
    if (w < 2) return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
    return layout::X(w - 2) + "-0";
}

}  // namespace nocta
