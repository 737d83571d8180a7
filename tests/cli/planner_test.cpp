// The minima planner run end to end: the whole rule against the minima table
// of the menu (choice 4) over the same nights, the three rules on a night
// worked out by tools/reference/minima_rules.py, zone times across
// daylight-saving changes, the same minima in every format, the stars by
// name and from another catalogue.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "calendar_events.hpp"
#include "cli/zone.hpp"
#include "platform/format.hpp"
#include "support/transcript.hpp"
#include "utc_moments.hpp"

namespace nocta::test {
namespace {

const std::map<std::string, std::string> kToday{{"NOCTA_TODAY", "2027-01-12"}};

using Row = std::map<std::string, std::string>;

// The rows of the command's CSV (the bundled names hold no comma or quote).
std::vector<Row> csvRows(const std::string& csv) {
    std::vector<Row> rows;
    std::istringstream in(csv);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        if (names.empty()) {
            names = fields;
            continue;
        }
        EXPECT_EQ(fields.size(), names.size()) << line;
        Row row;
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

RunResult minima(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.begin(), "minima");
    return runNocta({.dataDir = data.path(), .env = kToday, .extraArgs = args});
}

std::vector<Row> csvMinima(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "csv"});
    RunResult r = minima(data, args);
    EXPECT_EQ(r.status, 0) << r.err;
    return csvRows(r.out);
}

// One minimum as both lists are compared: its type and cycle, and its
// geocentric Julian date to 5 decimals.
struct ListedMinimum {
    std::string key;
    double jd;
};
ListedMinimum listedMinimum(const std::string& type, const std::string& cycle, const std::string& jd) {
    return {type + " " + cycle, std::stod(jd)};
}

// The minima of the menu's minima table: " -> Pri.   2149.5 61691.41802 ...".
std::vector<ListedMinimum> tableMinima(const std::string& table) {
    std::vector<ListedMinimum> out;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(" ->", 0) != 0) continue;
        std::string cycle = line.substr(9, 8), jd = line.substr(17, 12);
        cycle.erase(0, cycle.find_first_not_of(' '));
        jd.erase(0, jd.find_first_not_of(' '));
        out.push_back(listedMinimum(line.substr(4, 4) == "Pri." ? "primary" : "secondary", cycle, "24" + jd));
    }
    return out;
}

TEST(MinimaPlanner, TheWholeRuleListsExactlyTheMinimaTablesMinima) {
    struct Case {
        const char* star;
        const char* what;
        const char* dates;  // the answers to the table's date prompts
        const char* from;
        const char* to;
        std::string conf = "";  // conf.dat, when not the bundled one
    };
    const char* acrossNewYear = "n\n20,12,2026\nn\n10,1,2027\n";
    const Case cases[] = {
        {"W UMa", "no half-width, minima every four hours", acrossNewYear, "2026-12-20", "2027-01-10"},
        {"RZ Cas", "circumpolar above 20 degrees at 49.5 N", acrossNewYear, "2026-12-20", "2027-01-10"},
        {"bet Per", "a ten-hour eclipse that seldom fits a night", acrossNewYear, "2026-12-20", "2027-01-10"},
        {"Y Cam", "circumpolar, a 12.7-hour eclipse that fits one night of 2027", "w\n", "2027-01-01", "2027-12-31"},
        // Dusk after 0h UT: the table gives a date the night that ended on
        // its morning, so the evenings of 1 to 20 January are its dates of
        // 2 to 21 January.
        {"W UMa", "at Flagstaff, the nights named by their evenings", "n\n2,1,2027\nn\n21,1,2027\n", "2027-01-01",
         "2027-01-20", "35.2, 111.7, -7\n10\n1\n20\n"},
    };
    for (const Case& c : cases) {
        DataFixture data(c.conf.empty() ? std::map<std::string, std::string>{}
                                        : std::map<std::string, std::string>{{"conf.dat", c.conf}});
        TempDir work;
        RunResult menu = runNocta({.input = std::string("4\ntable.txt\n") + c.dates + c.star + "\n9\n",
                                   .dataDir = data.path(),
                                   .workDir = work.path(),
                                   .env = kToday});
        ASSERT_EQ(menu.status, 0) << c.what;
        const std::vector<ListedMinimum> table = tableMinima(slurp(work / "table.txt"));

        std::vector<ListedMinimum> planned;
        for (const Row& m : csvMinima(data, {c.star, "--rule", "whole", "--from", c.from, "--to", c.to}))
            planned.push_back(listedMinimum(m.at("type"), m.at("cycle"), m.at("jd_min")));
        EXPECT_FALSE(table.empty()) << c.star << ": " << c.what;
        ASSERT_EQ(planned.size(), table.size()) << c.star << ": " << c.what;
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(planned[i].key, table[i].key) << c.star << ": " << c.what;
            // The table's light time is the date's, the command line's that of
            // the moment itself: up to 11 s apart.
            EXPECT_NEAR(planned[i].jd, table[i].jd, 12.0 / 86400.0) << c.star << ": " << planned[i].key;
        }
    }
}

// The made-up stars of tools/reference/minima_rules.py and what each rule
// takes of their minima on the night of 12 January 2027 at conf.dat's site.
TEST(MinimaPlanner, TheThreeRulesOnAHandCheckedNight) {
    const std::string catalogue = std::string(" Test Cep   2.00000 80.00000 60378.2162 0.52000000 0.10") + "\n" +
                                  " Test Dra   2.00000 80.00000 60378.2162 0.52000000" + "\n";
    const char* const cases[] = {
        "Test Cep --rule whole: 2000.5 2461418.47404",
        "Test Cep --rule mid: 2000.0 2461418.21403, 2000.5 2461418.47404",
        "Test Cep --rule partial: 2000.0 2461418.21403, 2000.5 2461418.47404",
        "Test Cep --rule partial --min-fraction 0.3: 2000.0 2461418.21403, 2000.5 2461418.47404, 2001.0 2461418.73405",
        "Test Cep --rule partial --min-fraction 0.9: 2000.5 2461418.47404",
        "Test Dra --rule whole: 2000.0 2461418.21403, 2000.5 2461418.47404",
        "Test Dra --rule partial --min-fraction 0.3: 2000.0 2461418.21403, 2000.5 2461418.47404",
    };
    DataFixture data;
    TempDir dir;
    std::ofstream(dir / "rules.dat") << catalogue;
    for (const std::string expected : cases) {
        // "<star> <options>: <cycle> <JD>, ..."
        std::istringstream words(expected.substr(0, expected.find(':')));
        std::vector<std::string> args;
        std::string first, second;
        words >> first >> second;
        args.push_back(first + " " + second);
        for (std::string w; words >> w;) args.push_back(w);
        args.insert(args.end(), {"--catalogue", (dir / "rules.dat").string(), "--from", "2027-01-12"});

        std::string shown = expected.substr(0, expected.find(':') + 1) + " ";
        bool firstMinimum = true;
        for (const Row& m : csvMinima(data, args)) {
            shown += (firstMinimum ? "" : ", ") + m.at("cycle") + " " + m.at("jd_min");
            firstMinimum = false;
        }
        EXPECT_EQ(shown, expected);
    }
}

// The European Union's summer time begins on 28 March 2027 at 01:00 UTC,
// the United States' on 14 March at 02:00 EST (07:00 UTC).  In New York
// the dusk of that evening comes after 0h UT: the night is still the one
// that begins on the evening named.
TEST(MinimaPlanner, ZoneTimesAcrossDaylightSavingChanges) {
    struct Case {
        std::vector<std::string> args;
        const char* change;  // UTC
        const char* before;  // offsets
        const char* after;
        const char* dark;    // the night that begins on the evening named, UTC
        const char* light;
    };
    const Case cases[] = {
        {{"--from", "2027-03-27", "--tz", "Europe/Bratislava"}, "2027-03-28T01:00:00Z", "+01:00", "+02:00",
         "2027-03-27T17:00:00Z", "2027-03-28T04:00:00Z"},
        {{"--from", "2027-03-13", "--lat", "40.71", "--lon", "-74.01", "--tz", "America/New_York"},
         "2027-03-14T07:00:00Z", "-05:00", "-04:00", "2027-03-13T23:30:00Z", "2027-03-14T11:00:00Z"},
    };
    DataFixture data;
    for (const Case& c : cases) {
        int before = 0, after = 0;
        for (const Row& m : csvMinima(data, c.args)) {
            const std::string& utc = m.at("utc_min");
            const bool summer = utc >= c.change;
            (summer ? after : before) += 1;
            const std::string offset = summer ? c.after : c.before;
            // The local time is the UTC moment moved by its offset.
            const int sign = offset[0] == '-' ? -1 : 1;
            const cli::UtcSeconds shifted =
                utcFromIso(utc) + sign * (std::chrono::hours(std::stoi(offset.substr(1, 2))) +
                                          std::chrono::minutes(std::stoi(offset.substr(4, 2))));
            EXPECT_EQ(m.at("zone_min"), cli::utcText(shifted).substr(0, 19) + offset) << utc;
            EXPECT_GT(utc, c.dark);
            EXPECT_LT(utc, c.light);
        }
        EXPECT_GT(before, 0) << c.change;
        EXPECT_GT(after, 0) << c.change;
    }
}

TEST(MinimaPlanner, EveryFormatHoldsTheSameMinima) {
    DataFixture data;
    // Stars with a half-width and without, over two nights.
    const std::vector<std::string> nights = {"--from", "2027-01-12", "--to", "2027-01-13"};
    const std::vector<Row> rows = csvMinima(data, nights);
    ASSERT_GT(rows.size(), 20u);

    std::vector<std::string> args = nights;
    args.insert(args.end(), {"--format", "json"});
    RunResult json = minima(data, args);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(json.out);
    ASSERT_EQ(list.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(list[i].size(), rows[i].size());
        for (const auto& [key, value] : list[i].items()) {
            const std::string& text = rows[i].at(key);
            if (value.is_null())
                EXPECT_EQ(text, "") << key;
            else if (value.is_number())
                EXPECT_EQ(value.get<double>(), std::stod(text)) << key;
            else
                EXPECT_EQ(value.get<std::string>(), text) << key;
        }
        EXPECT_EQ(list[i]["utc_start"].is_null(), list[i]["alt_start"].is_null());
    }

    args = nights;
    args.insert(args.end(), {"--format", "ics"});
    RunResult ics = minima(data, args);
    ASSERT_EQ(ics.status, 0) << ics.err;
    const std::vector<CalendarEvent> events = calendarEvents(ics.out);
    ASSERT_EQ(events.size(), rows.size());
    std::set<std::string> uids;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& m = rows[i];
        EXPECT_EQ(events[i].summary, m.at("star") + " " + m.at("type") + " minimum");
        if (!m.at("utc_start").empty()) {
            EXPECT_EQ(cli::utcText(events[i].start), m.at("utc_start"));
            EXPECT_EQ(cli::utcText(events[i].end), m.at("utc_end"));
        } else {
            // Half an hour either side of a minimum without a half-width.
            const cli::UtcSeconds moment = utcFromIso(m.at("utc_min"));
            EXPECT_EQ(events[i].start, moment - std::chrono::minutes(30));
            EXPECT_EQ(events[i].end, moment + std::chrono::minutes(30));
        }
        uids.insert(events[i].uid);
    }
    EXPECT_EQ(uids.size(), rows.size());
    // The same minima are the same events on the next run.
    RunResult again = minima(data, args);
    const std::vector<CalendarEvent> later = calendarEvents(again.out);
    ASSERT_EQ(later.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(later[i].uid, events[i].uid);
}

TEST(MinimaPlanner, StarsByNameAndFromAnotherCatalogue) {
    DataFixture data;
    const std::vector<std::string> week = {"--from", "2027-01-12", "--to", "2027-01-18"};
    auto starsOf = [&](std::vector<std::string> args) {
        args.insert(args.end(), week.begin(), week.end());
        std::vector<std::string> names;
        for (const Row& m : csvMinima(data, args)) names.push_back(m.at("star") + " " + m.at("cycle"));
        return names;
    };
    const std::vector<std::string> betPer = starsOf({"bet Per", "RZ Cas"});
    ASSERT_FALSE(betPer.empty());
    // Case and repeated blanks do not count; a star named twice is listed once.
    EXPECT_EQ(starsOf({"BET  PER", " rz cas ", "bet per"}), betPer);
    // Every star without a name: those two among them.
    const std::vector<std::string> all = starsOf({});
    for (const std::string& m : betPer) EXPECT_NE(std::find(all.begin(), all.end(), m), all.end()) << m;
    std::set<std::string> stars;
    for (const std::string& m : all) stars.insert(m.substr(0, m.rfind(' ')));
    EXPECT_GT(stars.size(), 15u);

    // Another catalogue: its stars, and its faults told with its name.
    TempDir dir;
    std::ofstream(dir / "mine.dat") << " My Star    2.81542 69.63428 52500.5810  1.1952514 .085\n";
    const std::vector<std::string> mine = starsOf({"--catalogue", (dir / "mine.dat").string()});
    ASSERT_FALSE(mine.empty());
    for (const std::string& m : mine) EXPECT_EQ(m.rfind("My Star ", 0), 0u) << m;
    RunResult unknown = minima(data, {"RZ Cas", "--catalogue", (dir / "mine.dat").string()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown star \"RZ Cas\""), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find("mine.dat"), std::string::npos) << unknown.err;

    // A period without an epoch is no ephemeris.
    std::ofstream(dir / "noepoch.dat") << " No Epoch   2.81542 69.63428            1.1952514 .085\n";
    EXPECT_TRUE(starsOf({"--catalogue", (dir / "noepoch.dat").string()}).empty());

    std::ofstream(dir / "bad.dat") << " My Star    2.81542 69.63428 52500.5810  1.1952514 .085\n"
                                   << " Far Star  25.00000 10.00000 52500.5810  1.1952514 .085\n";
    RunResult bad = minima(data, {"--catalogue", (dir / "bad.dat").string(), "--format", "csv"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind("nocta: " + (dir / "bad.dat").string() + " line 2: columns 11-19 (right ascension) hold \" 25.00000\"", 0), 0u)
        << bad.err;
}

// A year of the whole catalogue is worked out in runs of nights side by
// side: it lists what each star alone lists (one run of nights), in time
// order, a minimum near a boundary of two runs once.
TEST(MinimaPlanner, TheCatalogueAtOnceListsWhatEachStarAloneLists) {
    DataFixture data;
    const std::vector<std::vector<std::string>> rules = {{"--rule", "whole"},
                                                         {"--rule", "partial", "--min-fraction", "0.3"}};
    for (std::vector<std::string> args : rules) {
        const std::string rule = args[1];
        args.insert(args.end(), {"--from", "2027-01-01", "--to", "2027-12-31"});
        const std::vector<Row> all = csvMinima(data, args);
        ASSERT_GT(all.size(), 1000u) << rule;
        std::vector<Row> alone;
        std::set<std::string> stars;
        for (const Row& m : all) stars.insert(m.at("star"));
        for (const std::string& star : stars) {
            std::vector<std::string> one = args;
            one.insert(one.begin(), star);
            for (const Row& m : csvMinima(data, one)) alone.push_back(m);
        }
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const Row& x, const Row& y) {
            return std::stod(x.at("jd_min")) < std::stod(y.at("jd_min"));
        })) << rule;
        std::vector<Row> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        std::sort(alone.begin(), alone.end());
        EXPECT_EQ(sorted, alone) << rule;
    }
}

// A period of 0.005 d at mid: every half-period of the night is looked at.
// The night of 12 January 2027 is that of tools/reference/minima_rules.py:
// nautical dusk 48 minutes before JD 2461418.21402, dawn 21 minutes before
// 2461418.73402, about 215.5 half-periods of 0.0025 d.
TEST(MinimaPlanner, EveryHalfPeriodOfAShortPeriodNight) {
    DataFixture data;
    TempDir dir;
    std::ofstream(dir / "short.dat") << " Tiny Cep   2.00000 80.00000 60378.2162 0.00500000\n";
    const std::vector<Row> found =
        csvMinima(data, {"--rule", "mid", "--catalogue", (dir / "short.dat").string(), "--from", "2027-01-12"});
    const double dusk = 2461418.21402 - 48.0 / 1440, dawn = 2461418.73402 - 21.0 / 1440;
    ASSERT_GE(found.size(), 214u);
    EXPECT_LE(found.size(), 217u);
    EXPECT_NEAR(std::stod(found.front().at("jd_min")), dusk, 0.0025 + 1.0 / 1440);
    EXPECT_NEAR(std::stod(found.back().at("jd_min")), dawn, 0.0025 + 1.0 / 1440);
    for (std::size_t i = 1; i < found.size(); ++i)
        ASSERT_NEAR(std::stod(found[i].at("jd_min")) - std::stod(found[i - 1].at("jd_min")), 0.0025, 1.1e-5) << i;

    // A period no eclipsing binary has is told, not looked at.
    std::ofstream(dir / "typo.dat") << " Typo Cep   2.00000 80.00000 60378.2162 0.00000100\n";
    RunResult typo = minima(data, {"Typo Cep", "--rule", "mid", "--catalogue", (dir / "typo.dat").string()});
    EXPECT_EQ(typo.status, 0);
    EXPECT_NE(typo.err.find("Typo Cep: its period, 0.00000100 d, is shorter than any eclipsing binary's"),
              std::string::npos)
        << typo.err;
}

// --baseline on the night of tools/reference/minima_rules.py: dusk 48
// minutes before Test Cep's minimum 2000.0, dawn 21 minutes before 2001.0;
// the eclipse of 2000.5 (2.5 hours about JD 2461418.47402) has some 347
// minutes of the night before it and 278 after, Test Dra's minimum 2000.0
// (no duration) 48 minutes after dusk.
TEST(MinimaPlanner, ABaselineOnBothSidesOfTheWholeEclipse) {
    const std::string catalogue = std::string(" Test Cep   2.00000 80.00000 60378.2162 0.52000000 0.10") + "\n" +
                                  " Test Dra   2.00000 80.00000 60378.2162 0.52000000" + "\n";
    DataFixture data;
    TempDir dir;
    std::ofstream(dir / "rules.dat") << catalogue;
    auto cycles = [&](const std::string& star, const std::string& baseline) {
        std::string shown;
        for (const Row& m : csvMinima(data, {star, "--catalogue", (dir / "rules.dat").string(), "--from",
                                             "2027-01-12", "--baseline", baseline}))
            shown += (shown.empty() ? "" : " ") + m.at("cycle");
        return shown;
    };
    EXPECT_EQ(cycles("Test Cep", "0"), "2000.5");
    EXPECT_EQ(cycles("Test Cep", "270"), "2000.5");
    EXPECT_EQ(cycles("Test Cep", "290"), "");
    EXPECT_EQ(cycles("Test Dra", "40"), "2000.0 2000.5");
    EXPECT_EQ(cycles("Test Dra", "60"), "2000.5");
    EXPECT_EQ(minima(data, {"--baseline", "30", "--rule", "mid"}).status, 2);
}

// The filters of a table of stars' own fields on the hand-checked night:
// three stars of Test Cep's ephemeris, at mid a primary (2000.0) and a
// secondary (2000.5) each.  Star A: maximum 7.0, 8.5 at primary and 7.2 at
// secondary minimum (depths 1.5 and 0.2), V, EA; Star B: maximum 10.0,
// depths 0.6 and 0.1 (10.6 and 10.1 at minimum), B, EB; Star C: no
// magnitudes, no band, EW.
TEST(MinimaPlanner, MagnitudeDepthTypeAndBandFromATableOfStars) {
    DataFixture data;
    TempDir dir;
    std::ofstream(dir / "mags.tsv")
        << "name\tra\tdec\tepoch\tperiod\thalf_width\tmag_max\tmag_min_primary\tmag_min_secondary\tdepth_primary\t"
           "depth_secondary\tband\ttype\n"
        << "Star A\t2.0\t80.0\t60378.2162\t0.52\t0.10\t7.0\t8.5\t7.2\t\t\tV\tEA\n"
        << "Star B\t2.0\t80.0\t60378.2162\t0.52\t0.10\t10.0\t\t\t0.6\t0.1\tB\tEB\n"
        << "Star C\t2.0\t80.0\t60378.2162\t0.52\t0.10\t\t\t\t\t\t\tEW\n";
    struct Case {
        std::vector<std::string> args;
        const char* minima;  // star and cycle, in time order
    };
    const Case cases[] = {
        {{}, "Star A 2000.0, Star B 2000.0, Star C 2000.0, Star A 2000.5, Star B 2000.5, Star C 2000.5"},
        {{"--max-magnitude", "8"}, "Star A 2000.5"},
        {{"--max-magnitude", "11"}, "Star A 2000.0, Star B 2000.0, Star A 2000.5, Star B 2000.5"},
        {{"--min-depth", "0.5"}, "Star A 2000.0, Star B 2000.0"},
        {{"--variable-type", "eb,EW"}, "Star B 2000.0, Star C 2000.0, Star B 2000.5, Star C 2000.5"},
        {{"--band", "v"}, "Star A 2000.0, Star A 2000.5"},
        {{"--band", "V", "--max-magnitude", "8"}, "Star A 2000.5"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--catalogue", (dir / "mags.tsv").string(), "--from", "2027-01-12", "--rule", "mid"});
        std::string shown;
        for (const Row& m : csvMinima(data, args)) shown += (shown.empty() ? "" : ", ") + m.at("star") + " " + m.at("cycle");
        EXPECT_EQ(shown, c.minima) << (c.args.empty() ? "no filter" : c.args[0]);
    }
    RunResult told = minima(data, {"--catalogue", (dir / "mags.tsv").string(), "--from", "2027-01-12", "--band", "V",
                                   "--format", "csv", "--explain"});
    EXPECT_NE(told.err.find("nocta: Star B: its magnitudes are in B, not V\n"), std::string::npos) << told.err;
    EXPECT_NE(told.err.find("nocta: Star C: no band in the catalogue\n"), std::string::npos) << told.err;
}

// How dark a night must be: at 60 N at midsummer the Sun never gets 12
// degrees down (its lowest is 6.6 degrees down), so only a civil night
// holds minima; a site of sites.toml may carry its own sun_altitude, which
// --sun-altitude overrides.
TEST(MinimaPlanner, TheSunAltitudeOfTheNight) {
    DataFixture data(std::map<std::string, std::string>{{"sites.toml", "[[site]]\nname = \"North\"\nlatitude = 60\nlongitude = 25\n"
                                     "time_zone = \"Europe/Helsinki\"\nmin_altitude = 20\nsun_altitude = -6\n"}});
    const std::vector<std::string> june = {"--from", "2027-06-18", "--to", "2027-06-24", "--rule", "mid"};
    auto count = [&](std::vector<std::string> args) {
        args.insert(args.end(), june.begin(), june.end());
        return csvMinima(data, args).size();
    };
    const std::vector<std::string> north = {"--lat", "60", "--lon", "25", "--tz", "UTC"};
    auto at60 = [&](std::vector<std::string> more) {
        more.insert(more.begin(), north.begin(), north.end());
        return count(more);
    };
    EXPECT_EQ(at60({}), 0u);
    EXPECT_EQ(at60({"--sun-altitude", "nautical"}), 0u);
    EXPECT_EQ(at60({"--sun-altitude", "-7"}), 0u);
    const std::size_t civil = at60({"--sun-altitude", "civil"});
    EXPECT_GT(civil, 0u);
    EXPECT_EQ(at60({"--sun-altitude", "-6"}), civil);
    EXPECT_GE(at60({"--sun-altitude", "-3"}), civil);
    EXPECT_EQ(count({"--site", "North"}), civil);
    EXPECT_EQ(count({"--site", "North", "--sun-altitude", "nautical"}), 0u);
    // At 49.5 N the nautical night is the tables' own: the same minima as
    // without the option; a darker one holds fewer, a lighter one more.
    const std::size_t nautical = count({});
    EXPECT_EQ(count({"--sun-altitude", "-12"}), nautical);
    EXPECT_LT(count({"--sun-altitude", "-15"}), nautical);
    EXPECT_GT(count({"--sun-altitude", "civil"}), nautical);
    EXPECT_EQ(minima(data, {"--sun-altitude", "-19"}).status, 2);
    EXPECT_EQ(minima(data, {"--sun-altitude", "dark"}).status, 2);
}

// A horizon of sites.toml: flat at 35 degrees above a minimum altitude of
// 20 it is a minimum altitude of 35, for every rule; a wall of 89 degrees
// from azimuth 300 through north to 60 leaves no minimum there, and the
// rest as they were.
TEST(MinimaPlanner, AHorizonUsedByEveryRule) {
    const std::string site = "latitude = 49.5\nlongitude = 20\ntime_zone = \"UTC\"\n";
    DataFixture data(std::map<std::string, std::string>{
        {"sites.toml", "[[site]]\nname = \"Flat\"\n" + site + "min_altitude = 20\nhorizon = [[0, 35]]\n\n"
                       "[[site]]\nname = \"Plain\"\n" + site + "min_altitude = 35\n\n"
                       "[[site]]\nname = \"Open\"\n" + site + "min_altitude = 20\n\n"
                       "[[site]]\nname = \"Wall\"\n" + site + "min_altitude = 20\n"
                       "horizon = [[0, 89], [60, 89], [61, 0], [299, 0], [300, 89]]\n"}});
    const std::vector<std::string> fortnight = {"--from", "2027-01-12", "--to", "2027-01-25"};
    auto at = [&](const std::string& name, const std::string& rule) {
        std::vector<std::string> args = {"--site", name, "--rule", rule};
        args.insert(args.end(), fortnight.begin(), fortnight.end());
        return csvMinima(data, args);
    };
    auto keys = [](const std::vector<Row>& rows) {
        std::vector<std::string> out;
        for (const Row& m : rows) out.push_back(m.at("star") + " " + m.at("cycle"));
        return out;
    };
    for (const char* rule : {"whole", "mid", "partial"}) {
        const std::vector<Row> flat = at("Flat", rule);
        ASSERT_FALSE(flat.empty()) << rule;
        EXPECT_EQ(keys(flat), keys(at("Plain", rule))) << rule;
    }
    const std::vector<Row> open = at("Open", "mid"), walled = at("Wall", "mid");
    auto north = [](const Row& m) {
        const double az = std::stod(m.at("az_min"));
        return az <= 61 || az >= 299;
    };
    std::vector<Row> south;
    for (const Row& m : open)
        if (!north(m)) south.push_back(m);
    ASSERT_LT(south.size(), open.size());
    EXPECT_EQ(keys(walled), keys(south));
}

// The horizon held against astropy's altitude and azimuth of Test Cep at
// its two minima of the hand-checked night under --rule mid
// (tools/reference/horizon_minima.py: 59.4 degrees at azimuth 0.6, 48.2 at
// 345.1): each horizon and the cycles it lists.
TEST(MinimaPlanner, AHorizonHeldAgainstAstropy) {
    const std::pair<const char*, const char*> cases[] = {
        {"[[0, 54]]", "2000.0"},
        {"[[20, 65], [30, 0], [340, 0], [350, 65]]", "2000.5"},
        {"[[0, 30]]", "2000.0 2000.5"},
        {"[[0, 70]]", ""},
    };
    TempDir dir;
    std::ofstream(dir / "rules.dat") << " Test Cep   2.00000 80.00000 60378.2162 0.52000000 0.10\n";
    for (const auto& [horizon, cycles] : cases) {
        DataFixture data(std::map<std::string, std::string>{
            {"sites.toml", std::string("[[site]]\nname = \"Here\"\nlatitude = 49.5\nlongitude = 20\ntime_zone = "
                                       "\"UTC\"\nmin_altitude = 20\nhorizon = ") +
                               horizon + "\n"}});
        std::string shown;
        for (const Row& m : csvMinima(data, {"--site", "Here", "--catalogue", (dir / "rules.dat").string(), "--from",
                                             "2027-01-12", "--rule", "mid"}))
            shown += (shown.empty() ? "" : " ") + m.at("cycle");
        EXPECT_EQ(shown, cycles) << horizon;
    }
}

// The evening a minimum belongs to, from its zone time (conf.dat's zone is
// UTC+1 at 20 E: local noon is within 20 minutes of 12:00 zone time).
std::string eveningOf(const Row& m) {
    const std::string zone = m.at("zone_min");
    const int hour = std::stoi(zone.substr(11, 2));
    if (hour >= 12) return zone.substr(0, 10);
    const int day = std::stoi(zone.substr(8, 2));
    return zone.substr(0, 8) + (day - 1 < 10 ? "0" : "") + std::to_string(day - 1);
}

// --type, --with-duration and --max-per-star-per-night each keep a part of
// the full list: exactly the minima of that kind, in the same order.
TEST(MinimaPlanner, TheFiltersKeepTheirPartOfTheFullList) {
    DataFixture data;
    const std::vector<std::string> week = {"--from", "2027-01-12", "--to", "2027-01-18"};
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), week.begin(), week.end());
        return csvMinima(data, args);
    };
    const std::vector<Row> all = with({});
    ASSERT_GT(all.size(), 100u);
    auto keep = [&](auto&& wanted) {
        std::vector<Row> part;
        for (const Row& m : all)
            if (wanted(m)) part.push_back(m);
        return part;
    };
    EXPECT_EQ(with({"--type", "primary"}), keep([](const Row& m) { return m.at("type") == "primary"; }));
    EXPECT_EQ(with({"--type", "secondary"}), keep([](const Row& m) { return m.at("type") == "secondary"; }));
    const std::vector<Row> timed = keep([](const Row& m) { return !m.at("utc_start").empty(); });
    ASSERT_FALSE(timed.empty());
    EXPECT_LT(timed.size(), all.size());
    EXPECT_EQ(with({"--with-duration"}), timed);
    std::map<std::string, int> shown;
    EXPECT_EQ(with({"--max-per-star-per-night", "1"}),
              keep([&](const Row& m) { return ++shown[m.at("star") + " " + eveningOf(m)] == 1; }));
    shown.clear();
    EXPECT_EQ(with({"--max-per-star-per-night", "2", "--type", "primary"}), keep([&](const Row& m) {
                  return m.at("type") == "primary" && ++shown[m.at("star") + " " + eveningOf(m)] <= 2;
              }));
    // Every row tells how the rule was met: whole with a duration, mid
    // without one.
    for (const Row& m : all) EXPECT_EQ(m.at("rule_met"), m.at("utc_start").empty() ? "mid" : "whole") << m.at("star");

    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--type", "tertiary"}, {"--max-per-star-per-night", "0"}, {"--wide", "--format", "csv"}})
        EXPECT_EQ(minima(data, bad).status, 2) << bad[0];
}

// Why a star named has nothing, always on stderr; --explain says it for
// every star of the catalogue that has nothing.
TEST(MinimaPlanner, WhyAStarHasNothing) {
    DataFixture data;
    TempDir dir;
    std::ofstream(dir / "few.dat") << " No Epoch   2.81542 69.63428            1.1952514 .085\n"
                                   << " Low Star   2.00000-60.00000 52500.5810  1.1952514 .085\n"
                                   << " No Width   2.00000 80.00000 60378.2162 0.52000000\n"
                                   << " Long Ecl   2.00000 80.00000 60378.2162 9.00000000 0.20\n";
    const std::string few = (dir / "few.dat").string();
    struct Case {
        std::vector<std::string> args;
        const char* told;
    };
    const Case cases[] = {
        {{"No Epoch"}, "nocta: No Epoch: no ephemeris in the catalogue (its period or epoch is 0)\n"},
        {{"Low Star"}, "nocta: Low Star: it never rises to the minimum altitude at this site\n"},
        {{"No Width", "--with-duration"}, "nocta: No Width: no eclipse duration in the catalogue\n"},
        // A 43-hour eclipse fits no night whole.
        {{"Long Ecl"}, "nocta: Long Ecl: no minimum the rule takes in these nights\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--catalogue", few, "--format", "csv"});
        RunResult r = minima(data, args);
        EXPECT_EQ(r.status, 0) << c.told;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    }
    // Not named: nothing said unless asked.
    RunResult quiet = minima(data, {"--catalogue", few, "--format", "csv"});
    EXPECT_EQ(quiet.err.find("No Epoch"), std::string::npos) << quiet.err;
    RunResult told = minima(data, {"--catalogue", few, "--format", "csv", "--explain"});
    for (const char* star : {"No Epoch:", "Low Star:", "Long Ecl:"})
        EXPECT_NE(told.err.find(star), std::string::npos) << star << "\n" << told.err;
    // A star that has minima is not told.
    EXPECT_EQ(told.err.find("No Width:"), std::string::npos) << told.err;
}

// The list for people: a heading a night with minima, a line each in at
// most 80 columns, the minima those of the CSV in their order, at their
// zone times to the minute.
TEST(MinimaPlanner, TheListForPeopleReadsByNight) {
    DataFixture data;
    const std::vector<std::string> week = {"--from", "2027-01-12", "--to", "2027-01-18", "--with-duration",
                                           "--tz", "Europe/Bratislava"};
    std::vector<std::string> csvArgs = week;
    const std::vector<Row> rows = csvMinima(data, csvArgs);
    ASSERT_GT(rows.size(), 5u);
    RunResult text = minima(data, week);
    ASSERT_EQ(text.status, 0) << text.err;
    std::vector<std::string> nights, lines;
    for (const std::string& line : linesOf(text.out)) {
        EXPECT_LE(layout::columns(line), 80) << line;
        if (line.rfind("Night of ", 0) == 0) nights.push_back(line.substr(13, 10));
        else if (line.size() > 7 && line[0] == ' ' && line[4] == ':' && line.find(" min ") == std::string::npos)
            lines.push_back(line);
    }
    std::set<std::string> evenings;
    for (const Row& m : rows) evenings.insert(eveningOf(m));
    EXPECT_EQ(std::set<std::string>(nights.begin(), nights.end()), evenings);
    EXPECT_TRUE(std::is_sorted(nights.begin(), nights.end()));
    ASSERT_EQ(lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Zone time to the minute (seconds 30 and over round up).
        const std::string zone = rows[i].at("zone_min");
        int minutes = std::stoi(zone.substr(11, 2)) * 60 + std::stoi(zone.substr(14, 2)) +
                      (std::stoi(zone.substr(17, 2)) >= 30 ? 1 : 0);
        minutes %= 1440;
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", minutes / 60, minutes % 60);
        EXPECT_EQ(lines[i].substr(2, 5), clock) << lines[i];
        EXPECT_NE(lines[i].find("  " + rows[i].at("star") + "  "), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(rows[i].at("type") == "primary" ? "  P  " : "  S  "), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find("  whole"), std::string::npos) << lines[i];
    }

    // A baseline and another darkness are told in the heading, still in 80
    // columns.
    std::vector<std::string> more = week;
    more.insert(more.end(), {"--baseline", "20", "--sun-altitude", "-15"});
    RunResult told = minima(data, more);
    ASSERT_EQ(told.status, 0) << told.err;
    for (const std::string& line : linesOf(told.out)) EXPECT_LE(layout::columns(line), 80) << line;
    EXPECT_NE(told.out.find("with 20 minutes of baseline either side,\n  the Sun below -15.0 degrees\n"),
              std::string::npos)
        << told.out.substr(0, 300);
}

}  // namespace
}  // namespace nocta::test
