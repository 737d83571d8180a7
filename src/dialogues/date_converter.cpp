/*
 * Shows a typed moment as a Julian date, a Gregorian date with weekday, and UT. The dialogue loop
 * passes each answer to dateFromEntry and the resulting moment to the record builder, which does
 * the range check and the formatting without touching the console. An empty result from either
 * step is told to the user and the question comes again.
 */
#include "dialogues/date_converter.hpp"

#include "calendar/julian_date.hpp"
#include "calendar/shown_moment.hpp"
#include "dialogues/date_entry.hpp"
#include "platform/format.hpp"

namespace nocta {

using namespace layout;

std::optional<std::vector<std::string>> convertedMomentRecords(ReducedJD jd) {
    // The moment as shown: a time that rounds to midnight is the next day's
    // 0 h.  Outside these moments the calendar lines would not be dates.
    if (!isCalendarMoment(jd)) return std::nullopt;
    // The 2 matches the two decimals of the seconds printed below. Date, weekday and time all come
    // from this one rounded moment, while the Julian date line prints jd itself.
    ShownMoment m = shownMoment(jd, 2);
    return std::vector<std::string>{
        record(" Julian date     ===> ", F(16, 5, jd + kJulianDateOffset)),
        record(" Gregoriansky datum  ===> ", I(2, m.day), ".", I(2, m.month), ".", I(4, m.year), " ",
               A(10, englishWeekday(weekdayIndex(m.date)))),
        record(" UT cas      ===> ", I(2, m.time.whole), " h", I(3, m.time.minutes), " m", F(6, 2, m.time.seconds),
               " s"),
    };
}

std::string calendarRangeText() {
    return record(" Dates from ", F(7, 1, kCalendarFirst), " (", gregorianDateText(kCalendarFirst),
                  " 0h UT) up to, not including, ", F(7, 1, kCalendarEnd), " (", gregorianDateText(kCalendarEnd),
                  " 0h UT) only");
}

void dateConverter(Platform& platform) {
    Console& con = platform.console;
    con.text(" Press <Enter> to end ");
    con.text(" Jul. date e.g.,  51234.6538");
    con.text(" Greg. date e.g., 12,12,2001");
    while (true) {
        con.prompt(kMomentQuestion);
        std::string answer = con.readA(11);
        // Tested before dateFromEntry, which takes a leading blank for no date and would turn the
        // ending <Enter> into an error line.
        if (answer.find_first_not_of(' ') == std::string::npos) return;
        auto jd = dateFromEntry(con, answer);
        if (!jd) {
            tellNotADate(con);
            continue;
        }
        std::optional<std::vector<std::string>> records = convertedMomentRecords(*jd);
        if (!records) {
            con.text(calendarRangeText());
            continue;
        }
        for (const std::string& r : *records) con.write(r);
    }
}

}  // namespace nocta
