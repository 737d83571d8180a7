// The four forms of a list of minima, on hand-made records: the JSON read
// back with nlohmann/json, the calendar with libical, the CSV and the table
// held to their texts.  Rounding is printf's of the exact binary value:
// 80.55 is 80.5499999999999971578... and shows as 80.5.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/minima_writers.hpp"
#include "calendar_events.hpp"
#include "cli/names.hpp"
#include "support/transcript.hpp"
#include "utc_moments.hpp"

namespace nocta::cli {
namespace {

using test::utcAt;

// A primary minimum with a half-width, and a secondary of a star without
// one whose name holds a comma and quotes.
std::vector<MinimumRecord> handMade() {
    // The values are picked so that rounding shows in both directions: jdMin ...349134 goes down
    // to ...34913, hjdMin ...3520751 goes up to ...35208, and moonIllumination 0.456 goes up to
    // 0.46.
    MinimumRecord a;
    a.star = "bet Per";
    a.type = MinimumType::primary;
    a.cycle = 7461.0;
    a.jdMin = 2461418.349134;
    a.hjdMin = 2461418.3520751;
    a.utcMin = utcAt(2027, 1, 12, 20, 22, 45);
    a.utcStart = utcAt(2027, 1, 12, 15, 37, 0);
    a.utcEnd = utcAt(2027, 1, 13, 1, 8, 30);
    // A zone moment is the UTC moment with the offset in force: 20:22:45 UTC and +1 h are written
    // 21:22:45+01:00.
    a.zoneMin = {a.utcMin, std::chrono::hours(1)};
    a.altStart = 41.26;
    a.altMin = 63.66;
    a.altEnd = 70.04;
    a.moonAlt = -12.34;
    a.moonIllumination = 0.456;
    a.moonSeparation = 80.55;
    // 301.25 is exact in binary, so it is a true tie, which printf settles to the even digit:
    // 301.2 and not 301.3.
    a.azStart = 301.25;
    // An azimuth just under the full circle is written 360.0 after rounding; it is not wrapped
    // round to 0.0.
    a.azMin = 359.96;
    a.azEnd = 12.04;
    a.met = RuleMet::partial;
    a.insideFraction = 0.8149;

    // The start and end moments, altitudes and azimuths stay unset, so each form has to show them
    // as absent. insideFraction is not set either, but the CSV and the table expect 1.00 for it,
    // so the tests also rest on that default of the record.
    MinimumRecord b;
    b.star = "Smith, \"X\"";
    b.type = MinimumType::secondary;
    b.cycle = 1234.5;
    b.jdMin = 2461419.1;
    // The surplus of 0.0000049 is below half of the fifth decimal, so this rounds down to
    // 2461419.10000, the same text as jdMin.
    b.hjdMin = 2461419.1000049;
    b.utcMin = utcAt(2027, 1, 13, 14, 24, 0);
    b.zoneMin = {b.utcMin, std::chrono::hours(-7)};
    b.altMin = 5.0;
    b.moonAlt = 0.04;
    b.moonIllumination = 1.0;
    b.moonSeparation = 179.96;
    b.azMin = 180.0;
    b.met = RuleMet::midOnly;
    return {a, b};
}

// The table and the calendar take this beside the records, for the heading, the column widths and
// the place in a uid. The JSON and the CSV are written from the records alone.
MinimaScope scope() {
    MinimaScope s;
    s.site = "Ondrejov";
    s.latitude = 49.9106;
    s.longitudeEast = 14.7808;
    s.minAltitude = 20;
    s.zone = "Europe/Prague";
    // Dates are day, month, year. Both nights belong to the range, and the heading names them
    // both.
    s.nights = {{12, 1, 2027}, {13, 1, 2027}};
    s.rule = EclipseRule::partial;
    s.minFraction = 0.75;
    s.starColumns = 10;  // "Smith, \"X\""
    // Wide enough for "7461.0" and "1234.5", the cycles of handMade() with their one decimal.
    s.cycleColumns = 6;
    return s;
}

// The order is part of the contract: the JSON keys are compared with this list as a whole, and the
// table's header is searched for these names from left to right.
const char* const kFields[] = {"star",     "type",      "cycle",   "jd_min",  "hjd_min",
                               "utc_min",  "utc_start", "utc_end", "zone_min", "alt_start",
                               "alt_min",  "alt_end",   "moon_alt", "moon_illumination", "moon_separation",
                               "rule_met", "inside_fraction", "az_start", "az_min", "az_end"};

TEST(MinimaJson, ReadBackWithTheFieldsInOrderNumbersAsNumbersAndNulls) {
    std::ostringstream out;
    writeMinimaJson(out, handMade());
    // ordered_json keeps the keys as they were written. The plain json type sorts them by name,
    // and the comparison with kFields would then say nothing about the order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(out.str());
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 2u);
    for (const auto& object : j) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items()) keys.push_back(key);
        // Whole lists are compared, so a missing, extra or moved key fails, and the second record
        // must carry its absent fields as keys too.
        EXPECT_EQ(keys, std::vector<std::string>(std::begin(kFields), std::end(kFields)));
    }
    const auto& a = j[0];
    EXPECT_EQ(a["star"], "bet Per");
    EXPECT_EQ(a["type"], "primary");
    EXPECT_EQ(a["cycle"], 7461.0);
    // Exact equality is sound here: the parser and the compiler both turn the same decimal text
    // into the nearest double.
    EXPECT_EQ(a["jd_min"], 2461418.34913);
    EXPECT_EQ(a["hjd_min"], 2461418.35208);
    EXPECT_EQ(a["utc_min"], "2027-01-12T20:22:45Z");
    EXPECT_EQ(a["utc_start"], "2027-01-12T15:37:00Z");
    EXPECT_EQ(a["utc_end"], "2027-01-13T01:08:30Z");
    EXPECT_EQ(a["zone_min"], "2027-01-12T21:22:45+01:00");
    EXPECT_EQ(a["alt_start"], 41.3);
    EXPECT_EQ(a["alt_min"], 63.7);
    EXPECT_EQ(a["alt_end"], 70.0);
    EXPECT_EQ(a["moon_alt"], -12.3);
    EXPECT_EQ(a["moon_illumination"], 0.46);
    EXPECT_EQ(a["moon_separation"], 80.5);
    EXPECT_EQ(a["rule_met"], "partial");
    EXPECT_EQ(a["inside_fraction"], 0.81);
    EXPECT_EQ(a["az_start"], 301.2);
    EXPECT_EQ(a["az_min"], 360.0);
    EXPECT_EQ(a["az_end"], 12.0);
    for (const char* number : {"cycle", "jd_min", "alt_min", "moon_illumination"}) EXPECT_TRUE(a[number].is_number());
    const auto& b = j[1];
    EXPECT_EQ(b["star"], "Smith, \"X\"");
    EXPECT_EQ(b["type"], "secondary");
    EXPECT_EQ(b["cycle"], 1234.5);
    EXPECT_EQ(b["hjd_min"], 2461419.1);
    EXPECT_EQ(b["zone_min"], "2027-01-13T07:24:00-07:00");
    // An absent value keeps its key and is null, neither left out nor written as 0 or an empty
    // string.
    for (const char* absent : {"utc_start", "utc_end", "alt_start", "alt_end", "az_start", "az_end"})
        EXPECT_TRUE(b[absent].is_null());
    EXPECT_EQ(b["moon_separation"], 180.0);
    EXPECT_EQ(b["rule_met"], "mid");
    // The written numbers are the rounded texts themselves.
    EXPECT_NE(out.str().find("\"jd_min\": 2461418.34913,"), std::string::npos);
    // The parsed value can't show this, since nlohmann/json finds the integer 7461 equal to
    // 7461.0. The text itself has to hold the decimal.
    EXPECT_NE(out.str().find("\"cycle\": 7461.0,"), std::string::npos);

    // An empty list is still a whole JSON document, an array without elements and a line end.
    std::ostringstream none;
    writeMinimaJson(none, {});
    EXPECT_EQ(none.str(), "[]\n");
}

TEST(MinimaCsv, HeaderRowQuotingAndEmptyFields) {
    std::ostringstream out;
    writeMinimaCsv(out, handMade());
    // The whole text is compared, line ends included. A name with a comma or quotes stands in
    // quotes with its own quotes doubled, and an absent value is an empty field, so the second row
    // ends in a comma before its CR LF.
    EXPECT_EQ(out.str(),
              "star,type,cycle,jd_min,hjd_min,utc_min,utc_start,utc_end,zone_min,alt_start,alt_min,alt_end,"
              "moon_alt,moon_illumination,moon_separation,rule_met,inside_fraction,az_start,az_min,az_end\r\n"
              "bet Per,primary,7461.0,2461418.34913,2461418.35208,2027-01-12T20:22:45Z,2027-01-12T15:37:00Z,"
              "2027-01-13T01:08:30Z,2027-01-12T21:22:45+01:00,41.3,63.7,70.0,-12.3,0.46,80.5,partial,0.81,301.2,360.0,12.0\r\n"
              "\"Smith, \"\"X\"\"\",secondary,1234.5,2461419.10000,2461419.10000,2027-01-13T14:24:00Z,,,"
              "2027-01-13T07:24:00-07:00,,5.0,,0.0,1.00,180.0,mid,1.00,,180.0,\r\n");
}

using test::CalendarEvent;
using test::calendarEvents;

TEST(MinimaCalendar, OneEventPerMinimumReadBackWithLibical) {
    const std::vector<MinimumRecord> minima = handMade();
    std::ostringstream out;
    writeMinimaCalendar(out, scope(), minima);
    const std::string text = out.str();
    // RFC 5545: lines end in CR LF and are folded at 75 octets.
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        EXPECT_LE(end - at, 75u) << text.substr(at, end - at);
    // The loop above looks at lines closed by CR LF and would pass over an unfinished last one, so
    // the end of the text is checked by itself.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // The first line feed must directly follow the first carriage return. A bare LF earlier in the
    // text would be found first and fail this.
    EXPECT_EQ(text.find('\n', 0), text.find("\r\n", 0) + 1);

    const std::vector<CalendarEvent> events = calendarEvents(text);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].summary, "bet Per primary minimum");
    // The uid is made of what identifies the event: the name in lower case with a hyphen for the
    // blank, the cycle, the type and the coordinates to four decimals. Calendar programs match
    // events by uid, so a change of this form would make an event imported again appear twice.
    EXPECT_EQ(events[0].uid, "bet-per-7461.0-primary-49.9106n-14.7808e@nocta");
    EXPECT_EQ(events[0].start, *minima[0].utcStart);
    EXPECT_EQ(events[0].end, *minima[0].utcEnd);
    // The stamp comes from the event and not from the clock; otherwise two runs would write
    // different calendars for the same minimum.
    EXPECT_EQ(events[0].stamp, events[0].start);
    for (const char* shown : {"63.7", "41.3", "70.0", "-12.3", "0.46", "80.5", "2461418.34913", "7461.0"})
        EXPECT_NE(events[0].description.find(shown), std::string::npos) << shown << " in " << events[0].description;
    // No half-width: half an hour either side of the minimum.
    EXPECT_EQ(events[1].summary, "Smith, \"X\" secondary minimum");
    // For the minimum at 14:24 UTC this gives an event from 13:54 to 14:54.
    EXPECT_EQ(events[1].start, minima[1].utcMin - std::chrono::minutes(30));
    EXPECT_EQ(events[1].end, minima[1].utcMin + std::chrono::minutes(30));

    // The same minimum is the same event on every run, whatever else is
    // asked; another cycle or type is another event.
    std::ostringstream again;
    // The second run asks for other nights and gets the records in reverse, so later[1] is the
    // event that was events[0].
    MinimaScope other = scope();
    other.nights = {{1, 1, 2027}, {31, 12, 2027}};
    writeMinimaCalendar(again, other, std::vector<MinimumRecord>{minima[1], minima[0]});
    const std::vector<CalendarEvent> later = calendarEvents(again.str());
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].uid, events[0].uid);
    EXPECT_EQ(later[0].uid, events[1].uid);
    EXPECT_EQ(later[1].stamp, events[0].stamp);
    // Each copy differs from the first record in one field, which shows what that field alone does
    // to the uid: cycle and type change it, while case and repeated blanks in the name do not.
    MinimumRecord next = minima[0];
    next.cycle = 7462.0;
    MinimumRecord secondary = minima[0];
    secondary.type = MinimumType::secondary;
    MinimumRecord spaced = minima[0];
    spaced.star = "BET   PER";
    EXPECT_EQ(calendarUid(next, scope()), "bet-per-7462.0-primary-49.9106n-14.7808e@nocta");
    EXPECT_EQ(calendarUid(secondary, scope()), "bet-per-7461.0-secondary-49.9106n-14.7808e@nocta");
    EXPECT_EQ(calendarUid(spaced, scope()), calendarUid(minima[0], scope()));
    // Another site is another calendar of other events, whatever it is
    // called; the same place under another name keeps its events.
    MinimaScope denver = scope(), renamed = scope();
    // The sign of a coordinate becomes a letter: -104.9903 is written 104.9903w, and further down
    // -33.9 is padded to 33.9000s.
    denver.latitude = 39.7392;
    denver.longitudeEast = -104.9903;
    renamed.site = "Ondrejov observatory";
    EXPECT_EQ(calendarUid(minima[0], denver), "bet-per-7461.0-primary-39.7392n-104.9903w@nocta");
    EXPECT_EQ(calendarUid(minima[0], renamed), events[0].uid);
    denver.latitude = -33.9;
    EXPECT_EQ(calendarUid(minima[0], denver), "bet-per-7461.0-primary-33.9000s-104.9903w@nocta");

    // A search that finds nothing still writes a calendar, and reading it back must give no
    // events.
    std::ostringstream empty;
    writeMinimaCalendar(empty, scope(), {});
    EXPECT_TRUE(calendarEvents(empty.str()).empty());
}

// The calendar's name: the site's, or for conf.dat's site and --lat/--lon,
// which have none, its coordinates.
TEST(MinimaCalendar, NamedAfterTheSite) {
    // Gives the text of the calendar's name property, or an empty string when the property is
    // missing. No minima are needed, as the name comes from the scope alone.
    auto name = [](const std::string& label) {
        MinimaScope s = scope();
        s.site = label;
        std::ostringstream out;
        writeMinimaCalendar(out, s, {});
        const std::string text = out.str();
        const std::size_t at = text.find("X-WR-CALNAME:");
        // 13 is the length of "X-WR-CALNAME:". The value is read up to the first CR LF, which
        // holds while the line is too short to be folded, as the names expected here are.
        return at == std::string::npos ? std::string() : text.substr(at + 13, text.find("\r\n", at) - at - 13);
    };
    EXPECT_EQ(name("Ondrejov"), "Minima at Ondrejov");
    // These two labels tell where the coordinates came from and are no names, so the writer has to
    // know them by their exact text.
    EXPECT_EQ(name("--lat/--lon"), "Minima at 49.9106 N 14.7808 E");
    EXPECT_EQ(name("conf.dat"), "Minima at 49.9106 N 14.7808 E");
}

TEST(MinimaText, HeadingAndAlignedColumns) {
    const std::vector<MinimumRecord> minima = handMade();
    std::ostringstream out;
    writeMinimaText(out, scope(), minima);
    const std::vector<std::string> all = test::linesOf(out.str());
    // Three lines of heading, an empty line, the column names and one row for each of the two
    // records.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], "Observable minima, rule partial: at least 75% of the eclipse inside one observing run");
    EXPECT_EQ(all[1],
              "At the site Ondrejov (49.9106 N 14.7808 E), minimum altitude 20.0 degrees, zone Europe/Prague");
    EXPECT_EQ(all[2], "In the nights 2027-01-12 to 2027-01-13 (named by the date of the evening)");
    EXPECT_EQ(all[3], "");
    // Every value under its column: texts start where their name starts,
    // numbers end where their name ends; "-" stands for an absent value.
    const std::string& header = all[4];
    // One row of texts for each record, in the order of kFields and of handMade(), since both are
    // used as indices below.
    const std::vector<std::vector<std::string>> values = {
        {"bet Per", "primary", "7461.0", "2461418.34913", "2461418.35208", "2027-01-12T20:22:45Z",
         "2027-01-12T15:37:00Z", "2027-01-13T01:08:30Z", "2027-01-12T21:22:45+01:00", "41.3", "63.7", "70.0",
         "-12.3", "0.46", "80.5", "partial", "0.81", "301.2", "360.0", "12.0"},
        {"Smith, \"X\"", "secondary", "1234.5", "2461419.10000", "2461419.10000", "2027-01-13T14:24:00Z", "-", "-",
         "2027-01-13T07:24:00-07:00", "-", "5.0", "-", "0.0", "1.00", "180.0", "mid", "1.00", "-", "180.0", "-"},
    };
    // True where a column is aligned to the right. Moments and rule_met are texts and aligned to
    // the left; an absent number is a "-" at the right edge of its column.
    const bool number[] = {false, false, true, true, true, false, false, false, false,
                           true,  true,  true, true, true, true, false, true, true, true, true};
    std::size_t from = 0;
    for (std::size_t f = 0; f < std::size(kFields); ++f) {
        // The search starts where the last name ended, so a name out of order is not found and
        // fails the assertion below.
        const std::size_t at = header.find(kFields[f], from);
        ASSERT_NE(at, std::string::npos) << kFields[f];
        // Besides being the start of the next search, this is the column just past the name, where
        // a number's last digit must end.
        from = at + std::string(kFields[f]).size();
        for (std::size_t r = 0; r < values.size(); ++r) {
            const std::string& row = all[5 + r];
            const std::string& v = values[r][f];
            // A value may be wider than its name: "7461.0" has six characters and "cycle" five, so
            // the number starts one column before the name and both end together.
            if (number[f])
                EXPECT_EQ(row.substr(from - v.size(), v.size()), v) << kFields[f] << " row " << r;
            else
                EXPECT_EQ(row.substr(at, v.size()), v) << kFields[f] << " row " << r;
        }
    }
}

// A long list is streamed: its rows stay in their order, and a column is
// as wide as the scope says its widest value may be (here the name of the
// last row and the cycle of the first) from the first row on.
TEST(MinimaText, ALongListKeepsItsOrderAndOneWidthAColumn) {
    const MinimumRecord base = handMade()[0];
    std::vector<MinimumRecord> minima(5001, base);
    // The cycle is the row's own index, so a row that is lost, repeated or moved shows up as a
    // wrong number.
    for (std::size_t i = 0; i < minima.size(); ++i) minima[i].cycle = static_cast<double>(i);
    // The widest cycle stands in the first row and the widest name in the last, so widths gathered
    // while writing would come too late for one of them.
    minima.front().cycle = 1234567.0;
    minima.back().star = "A rather long star name";

    MinimaScope wide = scope();
    wide.starColumns = std::string("A rather long star name").size();
    // "1234567.0" has nine characters.
    wide.cycleColumns = 9;
    std::ostringstream text;
    writeMinimaText(text, wide, minima);
    const std::vector<std::string> all = test::linesOf(text.str());
    ASSERT_EQ(all.size(), 5u + minima.size());
    const std::string& header = all[4];
    // cycleEnd is the column just past the five letters of "cycle", where the right-aligned
    // numbers end.
    const std::size_t type = header.find("type"), cycleEnd = header.find("cycle") + 5;
    // The name column takes 23 characters and two blanks follow it, so "type" starts at column 25.
    EXPECT_EQ(type, std::string("A rather long star name").size() + 2);
    for (std::size_t r = 0; r < minima.size(); ++r) {
        const std::string& row = all[5 + r];
        // An assertion ends the test at the first bad row, where an expectation could report
        // thousands of them.
        ASSERT_EQ(row.substr(type, 7), "primary") << r;
        const std::string cycle = r == 0 ? "1234567.0" : std::to_string(r) + ".0";
        ASSERT_EQ(row.substr(cycleEnd - cycle.size(), cycle.size()), cycle) << r;
    }

    std::ostringstream csv;
    writeMinimaCsv(csv, minima);
    std::istringstream rows(csv.str());
    std::string line;
    // Takes the header line away, so that row r of the loop is record r.
    std::getline(rows, line);
    for (std::size_t r = 0; r < minima.size(); ++r) {
        ASSERT_TRUE(std::getline(rows, line)) << r;
        const std::string cycle = r == 0 ? "1234567.0" : std::to_string(r) + ".0";
        // rfind with position 0 compares the start of the line alone. The CSV has no padding, so
        // each field follows the last comma directly, whatever the width of other rows.
        ASSERT_EQ(line.rfind(minima[r].star + ",primary," + cycle + ",", 0), 0u) << r << ": " << line;
    }
    // Nothing may follow the last record, which together with the loop fixes the number of rows.
    EXPECT_FALSE(std::getline(rows, line));
}

TEST(Names, ComparedWithoutCaseOrRepeatedBlanks) {
    // Names are compared in lower case, with blanks at the ends dropped and each run of blanks
    // inside made one; a tab counts as a blank.
    EXPECT_EQ(comparableName("bet Per"), "bet per");
    EXPECT_EQ(comparableName("  BET   PER  "), "bet per");
    EXPECT_EQ(comparableName("V1143\tCyg"), "v1143 cyg");
    EXPECT_EQ(comparableName(""), "");
}

}  // namespace
}  // namespace nocta::cli
