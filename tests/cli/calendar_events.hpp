// A calendar text read back with libical: its events, their times as
// moments of UTC.
#pragma once

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <string>
#include <vector>

#include "cli/zone.hpp"

namespace nocta::test {

struct CalendarEvent {
    std::string uid, summary, description;
    cli::UtcSeconds start{}, end{}, stamp{};
};

// The events of a calendar, in their order; a text libical does not read
// as a calendar fails the test and has none.
inline std::vector<CalendarEvent> calendarEvents(const std::string& text) {
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr) << text;
    std::vector<CalendarEvent> events;
    if (!calendar) return events;
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    auto textOf = [](const char* s) { return std::string(s ? s : ""); };
    auto moment = [](icaltimetype t) { return cli::UtcSeconds(std::chrono::seconds(icaltime_as_timet(t))); };
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.push_back({textOf(icalcomponent_get_uid(e)), textOf(icalcomponent_get_summary(e)),
                          textOf(icalcomponent_get_description(e)), moment(icalcomponent_get_dtstart(e)),
                          moment(icalcomponent_get_dtend(e)), moment(icalcomponent_get_dtstamp(e))});
    icalcomponent_free(calendar);
    return events;
}

}  // namespace nocta::test
