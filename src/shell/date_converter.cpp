/*
 * Runs a prompt loop that turns each answer into a Julian date less 2400000 and prints it back as
 * a full Julian date, a calendar date with weekday, and UT. An unreadable or out-of-range entry
 * gets a message and a new prompt; a blank one ends the loop.
 */
#include "shell/date_converter.hpp"

#include "calendar/julian_date.hpp"
#include "calendar/time_texts.hpp"
#include "platform/format.hpp"
#include "shell/date_entry.hpp"

namespace nocta {

using namespace fmt;

void dateConverter(Platform& platform) {
    Console& con = platform.console;
    con.text(" Press <Enter> to end ");
    con.text(" Jul. date e.g.,  51234.6538");
    con.text(" Greg. date e.g., 12,12,2001");
    while (true) {
        con.prompt(" Julian or gregorian date ==> ");
        std::string answer = con.readA(11);
        if (answer.find_first_not_of(' ') == std::string::npos) return;
        auto jd = dateFromEntry(con, answer);
        if (!jd) {
            tellNotADate(con);
            continue;
        }
        // Outside these moments the calendar lines would not be dates.
        if (*jd < kCalendarFirst || *jd >= kCalendarEnd) {
            con.text(" Dates from 16480.5 (1.1.1904 0h UT) up to, not including, 88128.5 (1.3.2100 0h UT) only");
            continue;
        }
        CalendarMoment c = calendarFromJulian(*jd);
        con.write(record(" Julian date     ===> ", F(16, 5, *jd + 2400000.0)));
        // The day carries the time as its fraction: 12.75 prints as day 12, and the remaining 0.75
        // * 24 gives 18 h below.
        int day = static_cast<int>(c.day);
        con.write(record(" Gregoriansky datum  ===> ", I(2, day), ".", I(2, c.month), ".", I(4, c.year), " ",
                         A(10, englishWeekday(weekdayIndex(*jd)))));
        Sexagesimal t = splitSexagesimal((c.day - day) * 24.0);
        con.write(record(" UT cas      ===> ", I(2, t.whole), " h", I(3, t.minutes), " m", F(6, 2, t.seconds), " s"));
    }
}

}  // namespace nocta
