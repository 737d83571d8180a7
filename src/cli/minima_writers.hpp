// The forms of a list of minima on standard output: a list for people
// grouped by night, the full aligned table, CSV, JSON and an iCalendar
// file.  Each is a sink of the planner: a minimum formatted on the
// planner's threads, written in order as it comes, so that memory stays
// flat in the number of minima.
#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <string>

#include "cli/minimum_record.hpp"
#include "cli/zone.hpp"
#include "planner/planner.hpp"

namespace nocta::cli {

enum class MinimaFormat {
    text,  // a list for people: a heading a night, a line of 80 columns a minimum
    wide,  // every field in an aligned table under a heading naming the site, the nights and the rule
    csv,   // RFC 4180: a header row of the fields' names, lines ending in CR LF, an absent value empty
    json,  // an array of objects, the fields' names as keys in order, numbers as numbers, null when absent
    ics,   // iCalendar (RFC 5545), an event a minimum
};

// A writer of one format.  Nothing is written before the first minimum or
// night, or finish: a run that fails before it leaves nothing on stdout.
class MinimaWriter : public MinimaSink {
public:
    // The form of a minimum as reported, appended to out.
    virtual void formatRecord(std::string& out, const MinimumRecord& minimum) const = 0;
    void format(std::string& out, const PlannedMinimum& minimum) const final {
        formatRecord(out, minimumRecord(minimum, zone_));
    }
    void minimum(std::string_view formatted) final;
    // What ends the list (also an empty one).
    void finish();

protected:
    MinimaWriter(std::ostream& out, const Zone& zone) : out_(out), zone_(zone) {}
    // What comes before the first minimum (rows: there is one), and
    // between two.
    virtual std::string opening(bool rows) const = 0;
    virtual std::string_view between() const { return {}; }
    virtual std::string closing() const { return {}; }
    void open(bool rows = true);
    // Text out, through the writer's buffer.
    void write(std::string_view text);
    bool anyWritten() const { return any_; }
    const Zone& zone() const { return zone_; }

private:
    std::ostream& out_;
    static constexpr std::size_t kBufferBytes = 1 << 20;
    Zone zone_;
    bool opened_ = false, any_ = false;
    std::string buffer_;
};

// The writer of a format: the text forms name the scope in their heading,
// local times are the zone's.  Making an iCalendar writer loads libical: a
// FatalError when it cannot be loaded.
std::unique_ptr<MinimaWriter> minimaWriter(MinimaFormat format, std::ostream& out, const MinimaScope& scope,
                                           const Zone& zone);

// A list of minima already made, written by the writers: the full table
// (wide), CSV, JSON, iCalendar.
void writeMinimaText(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima);
void writeMinimaCsv(std::ostream& out, std::span<const MinimumRecord> minima);
void writeMinimaJson(std::ostream& out, std::span<const MinimumRecord> minima);
// An iCalendar file (RFC 5545) named "Minima at Ondrejov" (a site without
// a name of its own by its coordinates) with one event per minimum from the
// eclipse's start to its end (30 minutes either side of a minimum without a
// half-width), its summary "bet Per primary minimum", a UID made of the
// star, cycle, type and site, DTSTAMP the event's start (so that the same
// minimum is the same event, byte for byte, on every run) and a description
// with the altitudes and the Moon.  Made with libical, which is loaded only
// here; a FatalError when it cannot be loaded.
void writeMinimaCalendar(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima);

// The writers of the text forms and the calendar.
std::unique_ptr<MinimaWriter> minimaTextWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone);
std::unique_ptr<MinimaWriter> minimaTableWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone);
std::unique_ptr<MinimaWriter> minimaCalendarWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone);

// The UID of a minimum's event at the site of the scope:
// "bet-per-7461.0-primary-49.5000n-20.0000e@nocta".  The site is told by its
// coordinates, so that the calendars of two sites can be subscribed side by
// side and a site keeps its UIDs whatever it is called.
std::string calendarUid(const MinimumRecord& minimum, const MinimaScope& scope);

// "21:14", a moment to the nearest minute in a zone, as the list for
// people writes its times.
std::string clockText(UtcSeconds utc, const Zone& zone);

// The text heading's lines (also the calendar's name and description).
std::string ruleText(const MinimaScope& scope);
std::string siteText(const MinimaScope& scope);
std::string nightsText(const MinimaScope& scope);

}  // namespace nocta::cli
