// Moments as the command line writes them: a Julian date, full or reduced,
// or an ISO 8601 date or moment of UT; and the converter's text of a moment.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "calendar/julian_date.hpp"
#include "cli/zone.hpp"

namespace nocta::cli {

// momentFromText: a moment typed on the command line, as a ReducedJD of UT.
//
// Given:
//   text  a Julian date, full (2451234.6538) or less 2400000 (51234.6538),
//         any number of decimals; or an ISO date (2001-12-12, 0h UT) or
//         moment (2001-12-12T22:15:30.5, 2001-12-12 22:15, with or without
//         a trailing Z), hours 0..24 (24 only as 24:00:00), minutes 0..59,
//         seconds 0..60 (60 a leap second, carried into the next minute)
// Returned:
//   the moment in UT, within the calendar's exact span as the date
//   converter takes it: from kCalendarFirst (1904-01-01) up to, not
//   including, kCalendarEnd (2100-03-01), also for the date shown after
//   rounding to the hundredth of a second.  A text that is neither form, a
//   day its month does not have (2001-02-30), an offset other than Z or a
//   moment outside that span is a UsageError naming the text.
// Notes:
//   The value is the one the date converter takes for the same moment: a
//   Julian date summed digit by digit from its first five decimals on, a
//   calendar date from julianFromCalendar with the time added term by term
//   and its seconds held in 32 bits.  Whether the moment lies in the years
//   a report serves is for the caller to say.
ReducedJD momentFromText(std::string_view text);

// The span of moments momentFromText takes, as messages tell it: "from
// 1904-01-01 (JD 2416480.5) up to, not including, 2100-03-01 (JD 2488128.5)".
std::string calendarSpanText();

// The moment as the date converter shows it, to the hundredth of a second:
// a time that rounds to 24 h is 0 h of the next day.
struct ShownUtc {
    ReducedJD date;      // 0h UT of the date shown
    std::string iso;     // "1999-02-25T03:41:28.32Z"
    std::string weekday; // "Thursday"
};
ShownUtc shownUtc(ReducedJD jd);

// The same moment in a zone whose offset is then `offset`:
// "1999-02-25T04:41:28.32+01:00", the seconds as in shownUtc.
std::string shownZoneTime(ReducedJD jd, std::chrono::seconds offset);
// The same in a zone, at its offset of that moment.
std::string shownZoneTime(ReducedJD jd, const Zone& zone);

}  // namespace nocta::cli
