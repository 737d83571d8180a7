// One observable minimum as the command line reports it, and the night
// range, site and rule it was found for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/field_table.hpp"
#include "cli/night_dates.hpp"
#include "cli/zone.hpp"
#include "planner/planner.hpp"

namespace nocta::cli {

struct MinimumRecord {
    std::string star;                    // catalogue name, as written there
    MinimumType type = MinimumType::primary;
    double cycle = 0;                    // epoch number: n.0 primary, n.5 secondary
    double jdMin = 0;                    // geocentric Julian date of the minimum (full)
    double hjdMin = 0;                   // heliocentric Julian date of the minimum (full)
    UtcSeconds utcMin{};                 // the minimum, UTC
    std::optional<UtcSeconds> utcStart;  // the eclipse's start and end, UTC; none
    std::optional<UtcSeconds> utcEnd;    // for a star without a half-width
    ZonedMoment zoneMin;                 // the minimum in the site's zone
    std::optional<double> altStart;      // the star's altitude, degrees, at the start,
    double altMin = 0;                   // at the minimum
    std::optional<double> altEnd;        // and at the end
    double moonAlt = 0;                  // the Moon's altitude at the minimum, degrees
    double moonIllumination = 0;         // its illuminated fraction, 0..1
    double moonSeparation = 0;           // the Moon-star angle, degrees
    std::optional<double> azStart;       // the star's azimuth, degrees from north
    double azMin = 0;                    // through east, at the start, the minimum
    std::optional<double> azEnd;         // and the end
    RuleMet met = RuleMet::whole;        // how the rule was met
    double insideFraction = 1;           // the share of the eclipse inside the run
};

// A planned minimum as reported, its local time in the zone.
MinimumRecord minimumRecord(const PlannedMinimum& m, const Zone& zone);

// The fields in their order: CSV header, JSON keys, text columns.
inline constexpr std::array<std::string_view, 20> kMinimumFields = {
    "star",     "type",      "cycle",   "jd_min",  "hjd_min",  "utc_min",           "utc_start",       "utc_end",
    "zone_min", "alt_start", "alt_min", "alt_end", "moon_alt", "moon_illumination", "moon_separation", "rule_met",
    "inside_fraction", "az_start", "az_min", "az_end"};

// Decimals shown: Julian dates, altitudes and angles, the illuminated fraction.
inline constexpr int kJulianDecimals = 5, kDegreeDecimals = 1, kFractionDecimals = 2, kCycleDecimals = 1;

// "primary", "secondary".
std::string_view typeName(MinimumType type);

// "whole", "mid", "partial".
std::string_view ruleMetName(RuleMet met);

// The fields of a minimum as written.
std::array<FieldText, kMinimumFields.size()> minimumFieldTexts(const MinimumRecord& m);

// The same texts appended to `out` one after another, for writers of many:
// where each ends in out, and which are absent (they append nothing).
struct FieldSpans {
    std::array<std::size_t, kMinimumFields.size()> end{};
    std::array<bool, kMinimumFields.size()> absent{};
};
FieldSpans appendMinimumFields(std::string& out, const MinimumRecord& m);

// Which fields are numbers, in their order.
inline constexpr std::array<bool, kMinimumFields.size()> kNumberFields = {
    false, false, true, true, true, false, false, false, false, true, true, true, true, true, true, false, true,
    true,  true,  true};


// What a report of minima was asked for, for the headings.
struct MinimaScope {
    std::string site;          // its label
    double latitude = 0;       // degrees, north positive
    double longitudeEast = 0;  // degrees, east positive
    double minAltitude = 0;    // degrees
    std::string zone;          // the zone's name
    NightRange nights;
    EclipseRule rule = EclipseRule::whole;
    double minFraction = 0.5;  // for the partial rule
    double baselineMinutes = 0;   // the whole rule's baseline
    double sunAltitude = -12;     // degrees: the night is the Sun below it
    // The widest star name and cycle the list may show, in columns: the
    // aligned table's columns are known before its first row.
    std::size_t starColumns = 0, cycleColumns = 0;
};

}  // namespace nocta::cli
