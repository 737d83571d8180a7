// The calendar of minima, made with libical.  libical brings ICU with it
// (tens of megabytes), so it is loaded with dlopen when a calendar is
// written, never at start: every other run pays nothing for it.  ical.h
// gives the types and the signatures; every call goes through the table.
#include <libical/ical.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "cli/minima_writers.hpp"
#include "cli/names.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/shared_library.hpp"

#ifndef NOCTA_ICAL_LIBRARY
#define NOCTA_ICAL_LIBRARY "libical.so.3"
#endif

namespace nocta::cli {

namespace {

// The libical functions the calendar uses.
#define NOCTA_ICAL_FUNCTIONS(X)      \
    X(icalcomponent_new)             \
    X(icalcomponent_add_component)   \
    X(icalcomponent_add_property)    \
    X(icalcomponent_as_ical_string_r) \
    X(icalcomponent_free)            \
    X(icalmemory_free_buffer)        \
    X(icalproperty_new_version)      \
    X(icalproperty_new_prodid)       \
    X(icalproperty_new_calscale)     \
    X(icalproperty_new_x)            \
    X(icalproperty_set_x_name)       \
    X(icalproperty_new_uid)          \
    X(icalproperty_new_dtstamp)      \
    X(icalproperty_new_dtstart)      \
    X(icalproperty_new_dtend)        \
    X(icalproperty_new_summary)      \
    X(icalproperty_new_description)  \
    X(icalproperty_new_transp)       \
    X(icaltime_from_timet_with_zone) \
    X(icaltimezone_get_utc_timezone)

struct IcalApi {
#define NOCTA_ICAL_POINTER(name) decltype(&::name) name = nullptr;
    NOCTA_ICAL_FUNCTIONS(NOCTA_ICAL_POINTER)
#undef NOCTA_ICAL_POINTER
};

// The library, loaded on the first calendar and kept for the rest of the run.
const IcalApi& loadIcal() {
    static const IcalApi loaded = [] {
        LibraryFault fault;
#define NOCTA_ICAL_RESOLVE(name) NOCTA_LIBRARY_FUNCTION(api, find, name)
        const std::optional<IcalApi> filled = loadSharedLibrary<IcalApi>(
            NOCTA_ICAL_LIBRARY, [](IcalApi& api, auto find) { NOCTA_ICAL_FUNCTIONS(NOCTA_ICAL_RESOLVE) }, fault);
#undef NOCTA_ICAL_RESOLVE
        if (filled) return *filled;
        if (!fault.missing) throw FatalError("no calendar: " + fault.openError + " (Debian's libical3 gives it)");
        throw FatalError(std::string("no calendar: " NOCTA_ICAL_LIBRARY " lacks ") + fault.missing);
    }();
    return loaded;
}

// An event's time: from the minimum when the eclipse has no half-width.
constexpr std::chrono::minutes kNoHalfWidthSpan{30};

}  // namespace

std::string calendarUid(const MinimumRecord& m) {
    std::string star;
    for (char c : comparableName(m.star)) star += (c == ' ' ? '-' : c);
    return star + "-" + layout::fixed(kCycleDecimals, m.cycle) + "-" + std::string(typeName(m.type)) + "@nocta";
}

void writeMinimaCalendar(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima) {
    const IcalApi& ical = loadIcal();
    const icaltimezone* utc = ical.icaltimezone_get_utc_timezone();
    auto at = [&](UtcSeconds t) {
        return ical.icaltime_from_timet_with_zone(static_cast<time_t>(t.time_since_epoch().count()), 0, utc);
    };
    auto x = [&](const char* name, const std::string& value) {
        icalproperty* p = ical.icalproperty_new_x(value.c_str());
        ical.icalproperty_set_x_name(p, name);
        return p;
    };

    icalcomponent* calendar = ical.icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    ical.icalcomponent_add_property(calendar, ical.icalproperty_new_version("2.0"));
    ical.icalcomponent_add_property(calendar, ical.icalproperty_new_prodid("-//nocta//minima//EN"));
    ical.icalcomponent_add_property(calendar, ical.icalproperty_new_calscale("GREGORIAN"));
    ical.icalcomponent_add_property(calendar, x("X-WR-CALNAME", "Minima at " + scope.site));
    ical.icalcomponent_add_property(
        calendar, x("X-WR-CALDESC", "Observable minima, " + ruleText(scope) + "; at the " + siteText(scope) +
                                        "; in the " + nightsText(scope)));
    for (const MinimumRecord& m : minima) {
        const auto fields = minimumFieldTexts(m);
        auto field = [&](std::string_view name) {
            for (std::size_t f = 0; f < kMinimumFields.size(); ++f)
                if (kMinimumFields[f] == name) return fields[f].text.value_or("-");
            return std::string("-");
        };
        const UtcSeconds start = m.utcStart.value_or(m.utcMin - kNoHalfWidthSpan);
        const UtcSeconds end = m.utcEnd.value_or(m.utcMin + kNoHalfWidthSpan);
        const std::string summary = m.star + " " + std::string(typeName(m.type)) + " minimum";
        std::string description = "Minimum " + field("utc_min") + " (" + field("zone_min") + "), JD " +
                                  field("jd_min") + ", HJD " + field("hjd_min") + ", cycle " + field("cycle") + ".\n";
        description += m.utcStart ? "Eclipse " + field("utc_start") + " to " + field("utc_end") + ".\n"
                                  : "No eclipse duration in the catalogue: the event spans 30 minutes either side.\n";
        description += "Star's altitude: " + (m.altStart ? field("alt_start") + " deg at the start, " : "") +
                       field("alt_min") + " deg at minimum" + (m.altEnd ? ", " + field("alt_end") + " deg at the end" : "") +
                       ".\nMoon: altitude " + field("moon_alt") + " deg, illuminated " + field("moon_illumination") +
                       ", " + field("moon_separation") + " deg from the star.";

        icalcomponent* event = ical.icalcomponent_new(ICAL_VEVENT_COMPONENT);
        ical.icalcomponent_add_property(event, ical.icalproperty_new_uid(calendarUid(m).c_str()));
        ical.icalcomponent_add_property(event, ical.icalproperty_new_dtstamp(at(start)));
        ical.icalcomponent_add_property(event, ical.icalproperty_new_dtstart(at(start)));
        ical.icalcomponent_add_property(event, ical.icalproperty_new_dtend(at(end)));
        ical.icalcomponent_add_property(event, ical.icalproperty_new_summary(summary.c_str()));
        ical.icalcomponent_add_property(event, ical.icalproperty_new_description(description.c_str()));
        ical.icalcomponent_add_property(event, ical.icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        ical.icalcomponent_add_component(calendar, event);
    }
    char* text = ical.icalcomponent_as_ical_string_r(calendar);
    out << text;
    ical.icalmemory_free_buffer(text);
    ical.icalcomponent_free(calendar);
}

}  // namespace nocta::cli
