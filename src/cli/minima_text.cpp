// The text forms of a list of minima: the list for people, grouped by night
// in 80 columns, and the full table of every field.
#include <date/date.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "cli/command_site.hpp"
#include "cli/field_table.hpp"
#include "cli/minima_writers.hpp"
#include "platform/format.hpp"

namespace nocta::cli {

namespace {

std::string ruleOnlyText(const MinimaScope& scope) {
    switch (scope.rule) {
        case EclipseRule::whole:
            return "rule whole: the whole eclipse inside one observing run" +
                   (scope.baselineMinutes > 0
                        ? ", with " + layout::fixed(0, scope.baselineMinutes) + " minutes of baseline either side"
                        : std::string());
        case EclipseRule::mid: return "rule mid: the minimum inside an observing run";
        case EclipseRule::partial:
            return "rule partial: at least " + layout::fixed(0, scope.minFraction * 100) +
                   "% of the eclipse inside one observing run";
    }
    return {};
}

}  // namespace

std::string clockText(UtcSeconds utc, const Zone& zone) {
    const ZonedMoment z = zone.at(utc);
    return date::format("%H:%M", date::round<std::chrono::minutes>(z.utc + z.offset));
}

std::string ruleText(const MinimaScope& scope) {
    // The night's darkness said where it is not the tables' own.
    return ruleOnlyText(scope) + (scope.sunAltitude != kNauticalSunAltitude
                                      ? ", the Sun below " + layout::fixed(1, scope.sunAltitude) + " degrees"
                                      : std::string());
}

std::string siteText(const MinimaScope& scope) {
    return "site " + scope.site + " (" + coordinatesText(scope.latitude, scope.longitudeEast) + "), minimum altitude " +
           layout::fixed(kDegreeDecimals, scope.minAltitude) + " degrees, zone " + scope.zone;
}

std::string nightsText(const MinimaScope& scope) {
    const int n = nightCount(scope.nights);
    std::string text = "night" + std::string(n > 1 ? "s " : " ") + isoDate(scope.nights.first);
    if (n > 1) text += " to " + isoDate(scope.nights.last);
    return text + " (named by the date of the evening)";
}

namespace {

// The heading; narrow, the site's line broken before its minimum altitude,
// the rule's before its baseline and darkness, to keep within 80 columns.
std::string headingText(const MinimaScope& scope, bool narrow = false) {
    std::string site = siteText(scope), rule = ruleText(scope);
    auto breakAt = [&](std::string& text, std::string_view before) {
        if (const std::size_t at = text.find(before); narrow && at != std::string::npos) text.replace(at, 2, ",\n  ");
    };
    breakAt(site, ", minimum altitude");
    breakAt(rule, ", with ");
    breakAt(rule, ", the Sun below");
    return "Observable minima, " + rule + "\nAt the " + site + "\nIn the " + nightsText(scope) + "\n\n";
}

// The widest a value of each field is written, in columns, the star's and
// the cycle's as the scope says: "secondary", a Julian date of 7 digits
// and 5 decimals, ISO times, "-90.0", "0.50", "partial".
std::array<std::size_t, kMinimumFields.size()> valueColumns(const MinimaScope& scope) {
    return {scope.starColumns, 9, scope.cycleColumns, 13, 13, 20, 20, 20, 25, 5, 5, 5, 5, 4, 5, 7, 4, 5, 5, 5};
}

// The full table: each column as wide as its name or its widest value, two
// blanks between columns, numbers to the right, "-" where a value is absent.
class TableWriter final : public MinimaWriter {
public:
    TableWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone)
        : MinimaWriter(out, zone), heading_(headingText(scope)) {
        const auto values = valueColumns(scope);
        for (std::size_t f = 0; f < kMinimumFields.size(); ++f)
            width_[f] = std::max<std::size_t>(static_cast<std::size_t>(layout::columns(kMinimumFields[f])), values[f]);
    }
    void formatRecord(std::string& out, const MinimumRecord& m) const override {
        std::string fields;
        const FieldSpans spans = appendMinimumFields(fields, m);
        std::array<AlignedCell, kMinimumFields.size()> cells;
        std::size_t start = 0;
        for (std::size_t f = 0; f < cells.size(); ++f) {
            const std::string_view text = std::string_view(fields).substr(start, spans.end[f] - start);
            // Numbers and times are ASCII; a star's name may not be.
            cells[f] = spans.absent[f] ? AlignedCell{"-", 1, kNumberFields[f]}
                                       : AlignedCell{text, f == 0 ? static_cast<std::size_t>(layout::columns(text))
                                                                  : text.size(),
                                                     kNumberFields[f]};
            start = spans.end[f];
        }
        appendAlignedLine(out, cells, width_);
    }

private:
    std::string opening(bool rows) const override {
        std::string text = heading_;
        // The names aligned as their columns (to the left above no row).
        std::array<AlignedCell, kMinimumFields.size()> names;
        for (std::size_t f = 0; f < names.size(); ++f)
            names[f] = {kMinimumFields[f], static_cast<std::size_t>(layout::columns(kMinimumFields[f])),
                        rows && kNumberFields[f]};
        appendAlignedLine(text, names, width_);
        return text;
    }
    std::string heading_;
    std::array<std::size_t, kMinimumFields.size()> width_{};
};

// The widest star name the list makes room for; a longer one takes more.
constexpr std::size_t kListStarColumns = 24;


// The list for people: a heading a night (its dark, the Moon), under it a
// line a minimum: its zone time, the eclipse's start and end, the star,
// P or S, the star's altitudes at start, minimum and end, its angle from
// the Moon and how the rule was met.
class ListWriter final : public MinimaWriter {
public:
    ListWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone)
        : MinimaWriter(out, zone), heading_(headingText(scope, true)), star_(std::min(scope.starColumns, kListStarColumns)) {
        star_ = std::max<std::size_t>(star_, 4);
    }
    bool headsNights() const override { return true; }
    void night(const PlannedNight& n) override {
        open();
        std::string text = nights_++ ? "\n" : "";
        const CalendarMoment d = calendarFromJulian(n.evening);
        const date::year_month_day ymd{date::year(d.year), date::month(static_cast<unsigned>(d.month)),
                                       date::day(static_cast<unsigned>(d.day))};
        text += "Night of " + date::format("%a %F", date::sys_days(ymd)) + ": dark " +
                clockText(utcFromJulian(n.duskJd), zone()) + "-" + clockText(utcFromJulian(n.dawnJd), zone()) +
                ", Moon " + layout::fixed(0, n.moonIllumination * 100) + "% lit";
        text += n.moonriseJd ? ", rises " + clockText(utcFromJulian(*n.moonriseJd), zone()) : ", no rise";
        text += n.moonsetJd ? ", sets " + clockText(utcFromJulian(*n.moonsetJd), zone()) : ", no set";
        text += "\n";
        const std::array<AlignedCell, 8> names = {AlignedCell{"min", 3, false},   {"eclipse", 7, false},
                                                  {"star", 4, false},  {"P/S", 3, false},
                                                  {"alt s/m/e", 9, false}, {"az s/m/e", 8, false},
                                                  {"Moon", 4, true},   {"rule", 4, false}};
        text += "  ";
        appendAlignedLine(text, names, widths());
        write(text);
    }
    void formatRecord(std::string& out, const MinimumRecord& m) const override {
        const std::string at = clockText(m.utcMin, zone());
        const std::string eclipse = m.utcStart && m.utcEnd
                                        ? clockText(*m.utcStart, zone()) + "-" + clockText(*m.utcEnd, zone())
                                        : std::string("\u2014");
        auto altitude = [](const std::optional<double>& a) { return a ? layout::fixed(0, *a) : std::string("-"); };
        const std::string altitudes = altitude(m.altStart) + "/" + layout::fixed(0, m.altMin) + "/" + altitude(m.altEnd);
        const std::string azimuths = altitude(m.azStart) + "/" + layout::fixed(0, m.azMin) + "/" + altitude(m.azEnd);
        const std::string moon = layout::fixed(0, m.moonSeparation);
        std::string rule = m.met == RuleMet::whole     ? "whole"
                           : m.met == RuleMet::midOnly ? "mid only"
                                                       : "partial " + layout::fixed(0, m.insideFraction * 100) + "%";
        const std::array<AlignedCell, 8> cells = {
            AlignedCell{at, at.size(), false},
            {eclipse, static_cast<std::size_t>(layout::columns(eclipse)), false},
            {m.star, static_cast<std::size_t>(layout::columns(m.star)), false},
            {m.type == MinimumType::primary ? "P" : "S", 1, false},
            {altitudes, altitudes.size(), false},
            {azimuths, azimuths.size(), false},
            {moon, moon.size(), true},
            {rule, rule.size(), false}};
        out += "  ";
        appendAlignedLine(out, cells, widths());
    }

private:
    std::string opening(bool) const override { return heading_; }
    std::array<std::size_t, 8> widths() const { return {5, 11, star_, 3, 9, 11, 4, 11}; }
    std::string heading_;
    std::size_t star_;
    int nights_ = 0;
};

}  // namespace

std::unique_ptr<MinimaWriter> minimaTableWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone) {
    return std::make_unique<TableWriter>(out, scope, zone);
}

std::unique_ptr<MinimaWriter> minimaTextWriter(std::ostream& out, const MinimaScope& scope, const Zone& zone) {
    return std::make_unique<ListWriter>(out, scope, zone);
}

}  // namespace nocta::cli
