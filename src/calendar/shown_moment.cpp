/*
 * Turns a moment into the date and time a report prints, and tests the calendar's upper bound on
 * that rounded date.
 */
#include "calendar/shown_moment.hpp"

#include <cmath>

namespace nocta {

ShownMoment shownMoment(ReducedJD jd, int secondsDecimals) {
    CalendarMoment c = calendarFromJulian(jd);
    int day = static_cast<int>(c.day);
    const double fraction = c.day - day;
    // A UT day starts at .5, hence the half-day shifts: 51544.75 gives 51544.5.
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

bool isCalendarMoment(ReducedJD jd) { return jd >= kCalendarFirst && shownMoment(jd, 2).date < kCalendarEnd; }

}  // namespace nocta
