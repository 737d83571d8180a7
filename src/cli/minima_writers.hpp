// The four forms of a list of minima on standard output: an aligned table
// for people, CSV, JSON and an iCalendar file.
#pragma once

#include <ostream>
#include <span>
#include <vector>

#include "cli/minimum_record.hpp"

namespace nocta::cli {

// A heading naming the rule, the site and the nights, then one line per
// minimum under the fields' names, aligned; "-" where a value is absent.
void writeMinimaText(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima);

// RFC 4180: a header row of the fields' names, then one row per minimum;
// lines end in CR LF, a field holding a comma, a quote or a line end is
// quoted with its quotes doubled, an absent value is empty.
void writeMinimaCsv(std::ostream& out, std::span<const MinimumRecord> minima);

// An array of objects, the fields' names as keys in their order, numbers as
// numbers, null for an absent value.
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

// The UID of a minimum's event at the site of the scope:
// "bet-per-7461.0-primary-49.5000n-20.0000e@nocta".  The site is told by its
// coordinates, so that the calendars of two sites can be subscribed side by
// side and a site keeps its UIDs whatever it is called.
std::string calendarUid(const MinimumRecord& minimum, const MinimaScope& scope);

// The text heading's lines (also the calendar's name and description).
std::string ruleText(const MinimaScope& scope);
std::string siteText(const MinimaScope& scope);
std::string nightsText(const MinimaScope& scope);

}  // namespace nocta::cli
