// Times and angles split for the fields that show them: sexagesimal
// parts, hours and minutes, the carry of what a field rounds to 60.
#pragma once

#include <string>

namespace nocta {

struct Sexagesimal {
    int whole;        // with the sign of x
    int minutes;      // never negative
    double seconds;   // never negative
    bool negative;    // x < 0: the sign shows on the whole part even when it is 0
};

// A time of day reduced once into 0..24: a day added to a negative time, or
// taken from one past 24 (0 and 24 themselves stay; a time more than a day
// out stays out).
inline double reducedOnce(double hours) {
    if (hours < 0) return hours + 24;
    return hours > 24 ? hours - 24 : hours;
}

// Hours as whole hours, cut toward zero, and the minutes of the rest, in
// the precision of Real (the length of the night is a 32-bit float).  Each
// report rounds or carries the minutes its own way.
template <class Real>
struct HoursAndMinutes {
    int hours;
    Real minutes;
};
template <class Real>
HoursAndMinutes<Real> splitHoursMinutes(Real hours) {
    const int whole = static_cast<int>(hours);
    return {whole, (hours - static_cast<Real>(whole)) * static_cast<Real>(60)};
}

// Hours as whole hours and the minutes that a minutes field of `decimals`
// decimals shows: minutes the field would round to 60 are the next hour
// (7.99999 h with one decimal is 8 h 0.0 m, never 7 h 60.0 m).  The hour is
// not reduced: a time of day that reaches 24 is the caller's to show as 0.
HoursAndMinutes<double> splitHoursShownMinutes(double hours, int decimals);
HoursAndMinutes<float> splitHoursShownMinutes(float hours, int decimals);

// The same for a time of day in 0..24: one that reaches 24 h, or rounds up
// to it, is 0 h (a length of a whole day keeps its 24).
HoursAndMinutes<double> splitTimeOfDayShownMinutes(double hours, int decimals);

// splitSexagesimal: hours or degrees into whole, minutes and seconds, for a
// seconds field of secondsDecimals decimals.
//
// Given:
//   x                hours or degrees, either sign
//   secondsDecimals  decimals of the seconds field the value is shown in
// Returned:
//   whole, minutes, seconds of |x|, whole with the sign of x.
// Notes:
//   Seconds that the field would round to 60 are a minute more (carried
//   into the whole part as well), so no 60 shows: 23.99999 h with one
//   decimal is 24 0 0.0.
Sexagesimal splitSexagesimal(double x, int secondsDecimals);

// As splitSexagesimal for hours of a circle (a time of day, a sidereal
// time, an hour angle, a right ascension) in 0..24: a value that rounds to
// 24 h is 0 h.
Sexagesimal splitHours(double hours, int secondsDecimals);

// The whole part in an Iw field with its sign, "-0" for a value between -1
// and 0.
std::string wholeField(int w, const Sexagesimal& s);

}  // namespace nocta
