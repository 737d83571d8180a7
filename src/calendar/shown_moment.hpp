// A moment as the reports show it: its date and its time of day, a time
// that rounds to midnight being 0 h of the next day.
#pragma once

#include "calendar/julian_date.hpp"
#include "calendar/sexagesimal.hpp"

namespace nocta {

// A moment as the reports show it: its date and its UT time of day for a
// seconds field of secondsDecimals decimals.  A time that rounds to 24 h is
// 0 h of the next day, and the date is then that day.
struct ShownMoment {
    ReducedJD date;  // 0h UT of the date shown
    int day, month, year;
    Sexagesimal time;
};
ShownMoment shownMoment(ReducedJD jd, int secondsDecimals);

// A moment the calendar handles: from kCalendarFirst up to, not including,
// kCalendarEnd, also for its date as shown to the hundredth of a second
// (the last hundredth before kCalendarEnd would show as 1 March 2100).
bool isCalendarMoment(ReducedJD jd);

}  // namespace nocta
