// The calendar of minima, made with libical.  libical brings ICU with it
// (tens of megabytes), so it is loaded with dlopen when a calendar is
// written, never at start: every other run pays nothing for it.  ical.h
// gives the types and the signatures; every call goes through the table.
#include <date/date.h>
#include <libical/ical.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "cli/command_site.hpp"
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
        if (!filled) throw FatalError(missingLibraryText("no calendar", NOCTA_ICAL_LIBRARY, "libical3", fault));
        return *filled;
    }();
    return loaded;
}

// An event's time: from the minimum when the eclipse has no half-width.
constexpr std::chrono::minutes kNoHalfWidthSpan{30};

}  // namespace

std::string calendarUid(const MinimumRecord& m, const MinimaScope& scope) {
    std::string star;
    for (char c : comparableName(m.star)) star += (c == ' ' ? '-' : c);
    // "49.5000 N 20.0000 E" as "49.5000n-20.0000e".
    std::string place;
    for (char c : coordinatesText(scope.latitude, scope.longitudeEast)) {
        if (c != ' ') place += (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        else if (place.back() >= 'a') place += '-';
    }
    return star + "-" + layout::fixed(kCycleDecimals, m.cycle) + "-" + std::string(typeName(m.type)) + "-" + place +
           "@nocta";
}

namespace {

// The calendar made with libical: its properties written once, as the
// calendar with no event gives them, then each event as libical writes it
// alone (as it writes it inside the calendar), then the calendar's end.
// Events are made on the planner's threads side by side: Debian's libical
// keeps its buffers per thread (pthread keys) and each event is a
// component of its own; the UTC zone is looked up here, once, first.
class CalendarWriter final : public MinimaWriter {
public:
    CalendarWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone)
        : MinimaWriter(out, zone), scope_(scope), ical_(loadIcal()), utc_(ical_.icaltimezone_get_utc_timezone()) {
        icalcomponent* calendar = ical_.icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
        ical_.icalcomponent_add_property(calendar, ical_.icalproperty_new_version("2.0"));
        ical_.icalcomponent_add_property(calendar, ical_.icalproperty_new_prodid("-//nocta//minima//EN"));
        ical_.icalcomponent_add_property(calendar, ical_.icalproperty_new_calscale("GREGORIAN"));
        // A site of conf.dat or --lat/--lon has no name: its coordinates name it.
        const bool unnamed = scope.site == kConfSiteLabel || scope.site == kCoordinatesSiteLabel;
        ical_.icalcomponent_add_property(
            calendar, x("X-WR-CALNAME",
                        "Minima at " + (unnamed ? coordinatesText(scope.latitude, scope.longitudeEast) : scope.site)));
        ical_.icalcomponent_add_property(
            calendar, x("X-WR-CALDESC", "Observable minima, " + ruleText(scope) + "; at the " + siteText(scope) +
                                            "; in the " + nightsText(scope)));
        const std::string whole = text(calendar);
        ical_.icalcomponent_free(calendar);
        const std::string end = "END:VCALENDAR\r\n";
        const std::size_t at = whole.rfind(end);
        if (at == std::string::npos) throw FatalError("no calendar: libical wrote no END:VCALENDAR");
        opening_ = whole.substr(0, at);
        closing_ = whole.substr(at);
    }

    void formatRecord(std::string& out, const MinimumRecord& m) const override {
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
        const std::string uid = calendarUid(m, scope_);

        icalcomponent* event = ical_.icalcomponent_new(ICAL_VEVENT_COMPONENT);
        ical_.icalcomponent_add_property(event, ical_.icalproperty_new_uid(uid.c_str()));
        // Not the time of the run: a prediction made again is the same
        // event, byte for byte (see writeMinimaCalendar).
        ical_.icalcomponent_add_property(event, ical_.icalproperty_new_dtstamp(at(start)));
        ical_.icalcomponent_add_property(event, ical_.icalproperty_new_dtstart(at(start)));
        ical_.icalcomponent_add_property(event, ical_.icalproperty_new_dtend(at(end)));
        ical_.icalcomponent_add_property(event, ical_.icalproperty_new_summary(summary.c_str()));
        ical_.icalcomponent_add_property(event, ical_.icalproperty_new_description(description.c_str()));
        ical_.icalcomponent_add_property(event, ical_.icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        out += text(event);
        ical_.icalcomponent_free(event);
    }

private:
    std::string opening(bool) const override { return opening_; }
    std::string closing() const override { return closing_; }

    // A moment of UTC as libical holds it, filled from date/tz's calendar:
    // libical's own conversion goes through the C library's gmtime, which
    // takes one lock for the whole process.
    icaltimetype at(UtcSeconds t) const {
        const auto day = date::floor<date::days>(t);
        const date::year_month_day ymd(day);
        const date::hh_mm_ss<std::chrono::seconds> time(t - day);
        icaltimetype moment{};
        moment.year = static_cast<int>(ymd.year());
        moment.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        moment.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
        moment.hour = static_cast<int>(time.hours().count());
        moment.minute = static_cast<int>(time.minutes().count());
        moment.second = static_cast<int>(time.seconds().count());
        moment.zone = utc_;
        return moment;
    }
    icalproperty* x(const char* name, const std::string& value) const {
        icalproperty* p = ical_.icalproperty_new_x(value.c_str());
        ical_.icalproperty_set_x_name(p, name);
        return p;
    }
    std::string text(icalcomponent* component) const {
        char* written = ical_.icalcomponent_as_ical_string_r(component);
        std::string copy(written);
        ical_.icalmemory_free_buffer(written);
        return copy;
    }

    MinimaScope scope_;
    const IcalApi& ical_;
    const icaltimezone* utc_;
    std::string opening_, closing_;
};

}  // namespace

std::unique_ptr<MinimaWriter> minimaCalendarWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone) {
    return std::make_unique<CalendarWriter>(out, scope, zone);
}

}  // namespace nocta::cli
