// Menu choices 3 and 4 run end to end: the dialogue and the table files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <vector>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

// A small catalogue: a circumpolar star with a short period, one that never
// gets 20 degrees up at 49.5 N, one without an ephemeris.
const std::string kCatalogue =
    " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n"
    " Low Star  12.00000-50.00000 52500.0000  1.0000000 .050\n"
    " No Ephem  10.00000 70.00000                          \n";

const std::string kHeader1 =
    "   Date    Day  JD   Phase|    Night  |     Moon        |    run1          phases |     run2        phases  |";
const std::string kHeader2 =
    "   Date   Day     |    Night  |    Runs     |   Phases |\n"
    "   Type Epoch   T_min(JD)   T_min(UT) height";

struct TableRun {
    RunResult result;
    bool written = false;  // the file is there
    std::string file;      // the table, empty when not written
    std::vector<std::string> lines;
};

// Runs choice `mode + 2` with the answers after the output file name.
TableRun runTable(int mode, const std::string& answers, const std::string& today,
                  const std::string& catalogue = kCatalogue, const std::string& conf = "") {
    std::map<std::string, std::string> files{{"KATALOG.DAT", catalogue}};
    if (!conf.empty()) files["conf.dat"] = conf;
    DataFixture data(files);
    TempDir work;
    TableRun t;
    t.result = runNocta({.input = std::to_string(mode + 2) + "\ntable.txt\n" + answers + "9\n",
                         .dataDir = data.path(),
                         .workDir = work.path(),
                         .env = {{"NOCTA_TODAY", today}}});
    t.written = std::filesystem::exists(work / "table.txt");
    if (t.written) t.file = slurp(work / "table.txt");
    t.lines = linesOf(t.file);
    return t;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// One observing line: date, weekday, JD, Moon's age, night, Moon, two runs.
const std::regex kObservingLine(
    R"(([ \d]\d)\.([ \d]\d)\.(\d{4}) (Po|Ut|St|Pi|So|Ne) (\d{5}\.5) ([ \d]\d\.\d)\|)"
    R"(([ \d]\d):([ \d]\d)-([ \d]\d):([ \d]\d)\|)"
    R"((?:[ \d]\d:[ \d]\d|\*\*:\*\*) (?:[ \d]\d:[ \d]\d|\*\*:\*\*) (?:[ \d]\d:[ \d]\d|\*\*:\*\*)\|)"
    R"(([ \d]\d):([ \d]\d)-([ \d]\d):([ \d]\d) (\d\.\d{4}|\*{6})-(\d\.\d{4}|\*{6})\|)"
    R"(\*\*:\*\*-\*\*:\*\* \*{6}-\*{6}\|)");

TEST(ObservingTable, AMonthForACircumpolarStar) {
    // 10 January 2026 is a Saturday; the default range ends 30 days later.
    TableRun t = runTable(1, "\n\nrz cas\n", "2026-01-10");
    EXPECT_EQ(t.result.status, 0);
    EXPECT_EQ(t.result.err, "");
    EXPECT_NE(t.result.out.find("Output file ==> "
                                " Beginning  Date => 10, 1, 2026 [Y/n/w(whole year)] ===>"
                                " End        Date =>  9, 2, 2026 [Y/n/w(whole year)] ===>"
                                "Creating auxiliary file for  2026\n"
                                "Name of the star ==> "),
              std::string::npos)
        << t.result.out;
    ASSERT_EQ(t.lines.size(), 32u);
    EXPECT_EQ(t.lines[0], kHeader1);
    const char* weekdays[] = {"So", "Ne", "Po", "Ut", "St", "St", "Pi"};
    for (std::size_t i = 1; i < t.lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(t.lines[i], m, kObservingLine)) << t.lines[i];
        EXPECT_EQ(m[4], weekdays[(i - 1) % 7]) << t.lines[i];
        EXPECT_EQ(std::stod(m[5]), 61050.5 + static_cast<double>(i - 1)) << t.lines[i];
        // Circumpolar above 20 degrees: the run is the whole night.
        EXPECT_EQ(m.str(7) + m.str(8) + m.str(9) + m.str(10), m.str(11) + m.str(12) + m.str(13) + m.str(14));
        // The phase advances over the run by its length in periods.
        double hours = (std::stoi(m[13]) + 24 + std::stoi(m[14]) / 60.0) - (std::stoi(m[11]) + std::stoi(m[12]) / 60.0);
        double advance = std::fmod(std::stod(m[16]) - std::stod(m[15]) + 1, 1.0);
        EXPECT_NEAR(advance, std::fmod(hours / 24 / 1.1952514, 1.0), 0.002) << t.lines[i];
    }
    EXPECT_EQ(t.lines[1].substr(0, 16), "10. 1.2026 So 61");
    EXPECT_EQ(t.lines[31].substr(0, 10), " 9. 2.2026");
    // New Moon on 18 January 2026 at 19:52 UT: the age (at 0h UT of the next
    // day) falls back to zero on the line of the 18th.
    EXPECT_GT(std::stod(t.lines[8].substr(22, 5)), 28.0) << t.lines[8];
    EXPECT_LT(std::stod(t.lines[9].substr(22, 5)), 0.5) << t.lines[9];
}

TEST(MinimaTable, AMonthOfWholeMinima) {
    TableRun t = runTable(2, "\n\nRZ CAS\n", "2026-01-10");
    ASSERT_GE(t.lines.size(), 5u);
    EXPECT_EQ(t.lines[0] + "\n" + t.lines[1], kHeader2);
    const std::regex date(R"(([ \d]\d)\.([ \d]\d)\.2026 (Po|Ut|St|Pi|So|Ne) ([ \d]\d\.\d)\|)"
                          R"([ \d]\d:[ \d]\d-[ \d]\d:[ \d]\d\|([ \d]\d):([ \d]\d)-([ \d]\d):([ \d]\d) \d\.\d{4}-\d\.\d{4}\|)");
    const std::regex minimum(R"( -> (Pri|Sek)\. +(\d+\.[05]) (\d{5}\.\d{5}) ([ \d]\d):([ \d]\d\.\d) +(-?\d+\.\d))");
    int minima = 0;
    double nightJd = 0;
    for (std::size_t i = 2; i < t.lines.size(); ++i) {
        std::smatch m;
        if (t.lines[i].empty()) {
            // A separator, then the date.
            ASSERT_LT(i + 2, t.lines.size());
            ASSERT_TRUE(std::regex_match(t.lines[i + 1], m, date)) << t.lines[i + 1];
            nightJd = 61050.5 + (std::stoi(m[2]) == 1 ? std::stoi(m[1]) - 10 : std::stoi(m[1]) + 21);
            ++i;
            continue;
        }
        ASSERT_TRUE(std::regex_match(t.lines[i], m, minimum)) << t.lines[i];
        ++minima;
        double E = std::stod(m[2]), T = std::stod(m[3]);
        EXPECT_EQ(m[1], std::fmod(E, 1.0) == 0 ? "Pri" : "Sek");
        // The published elements, geocentric: within the light time (499 s).
        EXPECT_NEAR(T, 52500.5810 + 1.1952514 * E, 0.0058) << t.lines[i];
        // The UT printed is the hour of the JD, the next morning's reduced.
        double hours = (T - nightJd) * 24;
        if (hours > 24) hours -= 24;
        EXPECT_NEAR(std::stoi(m[4]) + std::stod(m[5]) / 60, hours, 0.001) << t.lines[i];
        EXPECT_GT(std::stod(m[6]), 20.0);  // inside a run, so above the minimum altitude
    }
    // Minima every 1.195 days, but only those of the dark hours with their
    // whole duration (4.9 h) inside.
    EXPECT_GE(minima, 8);
    EXPECT_LE(minima, 26);
}

TEST(ObservingTable, WholeYearAtTheBeginningSkipsTheEnd) {
    TableRun t = runTable(1, "w\nrz cas\n", "2026-01-10");
    EXPECT_EQ(count(t.result.out, "Date =>"), 1);
    ASSERT_EQ(t.lines.size(), 366u);  // every night of 2026 gets 12 degrees dark at 49.5 N
    EXPECT_EQ(t.lines[1].substr(0, 10), " 1. 1.2026");
    EXPECT_EQ(t.lines[365].substr(0, 10), "31.12.2026");
}

TEST(ObservingTable, WholeYearAtTheEndTakesTheYearShownThere) {
    // From 20 December the end proposed is 19 January of the next year.
    TableRun t = runTable(1, "\nW\nrz cas\n", "2026-12-20");
    EXPECT_NE(t.result.out.find(" End        Date => 19, 1, 2027"), std::string::npos);
    ASSERT_EQ(t.lines.size(), 366u);
    EXPECT_EQ(t.lines[1].substr(0, 10), " 1. 1.2027");
    EXPECT_EQ(t.lines[365].substr(0, 10), "31.12.2027");
}

TEST(ObservingTable, RangeAcrossNewYearUsesBothYearFiles) {
    TableRun t = runTable(1, "\n\nrz cas\n", "2026-12-20");
    EXPECT_EQ(count(t.result.out, "Creating auxiliary file for  2026"), 1);
    EXPECT_EQ(count(t.result.out, "Creating auxiliary file for  2027"), 1);
    ASSERT_EQ(t.lines.size(), 32u);
    EXPECT_EQ(t.lines[12].substr(0, 10), "31.12.2026");
    EXPECT_EQ(t.lines[13].substr(0, 10), " 1. 1.2027");
    EXPECT_EQ(t.lines[13].substr(14, 7), "61406.5");
    EXPECT_EQ(t.lines[31].substr(0, 10), "19. 1.2027");
}

TEST(ObservingTable, TypedDatesRefusedYearsAndAnEndBeforeTheBeginning) {
    // A bad date and a year out of range ask again; an end before the
    // beginning gives the beginning alone.
    TableRun t = runTable(1, "n\nx,y,z\nn\n1,1,1987\nn\n5,2,2026\nn\n1,1,2026\nrz cas\n", "2026-01-10");
    const std::string& out = t.result.out;
    EXPECT_EQ(count(out, " Beginning  Date => 10, 1, 2026"), 3) << out;
    EXPECT_EQ(count(out, "Year must be > 1987 and < 2099 !\n"), 1);
    EXPECT_NE(out.find(" End        Date =>  7, 3, 2026"), std::string::npos);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[1].substr(0, 13), " 5. 2.2026 St");
}

TEST(ObservingTable, DaysAndMonthsThatAreNoCalendarFieldsAreRefused) {
    // Each refused like a failed read: the same prompt again, no message.
    TableRun t = runTable(1, "n\n1,13,2026\nn\n0,2,2026\nn\n32,1,2026\nn\n5,2,2026\nn\n5,2,2026\nrz cas\n",
                          "2026-01-10");
    const std::string& out = t.result.out;
    EXPECT_EQ(count(out, " Beginning  Date => 10, 1, 2026"), 4) << out;
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_EQ(t.lines[1].substr(0, 13), " 5. 2.2026 St");
}

TEST(ObservingTable, OfferedDatesOutsideTheServedYearsAreRefused) {
    // Today in 1985: taking it, or its whole year, is refused like a typed year.
    TableRun early = runTable(1, "\nw\nn\n5,2,2026\nn\n5,2,2026\nrz cas\n", "1985-06-01");
    EXPECT_EQ(count(early.result.out, "Year must be > 1987 and < 2099 !\n"), 2) << early.result.out;
    ASSERT_EQ(early.lines.size(), 2u);
    EXPECT_EQ(early.lines[1].substr(0, 10), " 5. 2.2026");
    // The end offered a month after 15.12.2099 lies in 2100, where the calendar
    // would no longer be right after February: refused, the last day of 2099 typed.
    TableRun late = runTable(1, "n\n30,12,2099\nw\nn\n31,12,2099\nrz cas\n", "2099-12-01");
    EXPECT_NE(late.result.out.find(" End        Date => 29, 1, 2100"), std::string::npos) << late.result.out;
    EXPECT_EQ(count(late.result.out, "Year must be > 1987 and < 2099 !\n"), 1);
    ASSERT_EQ(late.lines.size(), 3u);
    EXPECT_EQ(late.lines[2].substr(0, 10), "31.12.2099");
}

TEST(ObservingTable, ExistingOrImpossibleOutputFileAsksAgain) {
    DataFixture data({{"KATALOG.DAT", kCatalogue}});
    TempDir work;
    std::ofstream(work / "taken.txt") << "keep me\n";
    RunResult r = runNocta({.input = "3\ntaken.txt\nno/such.txt\nnew.txt\nw\nlow star\n9\n",
                            .dataDir = data.path(),
                            .workDir = work.path(),
                            .env = {{"NOCTA_TODAY", "2026-01-10"}}});
    EXPECT_NE(r.out.find("Output file ==>  Given file already exists...\n"
                         "Output file ==>  Cannot create the file: No such file or directory\n"
                         "Output file ==>  Beginning"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(slurp(work / "taken.txt"), "keep me\n");
    // A star that never gets 20 degrees up: no message, and no file of a
    // header alone.
    EXPECT_FALSE(std::filesystem::exists(work / "new.txt"));
    EXPECT_NE(r.out.find("Name of the star ==> "), std::string::npos);
    EXPECT_EQ(r.out.find("not given in the catalog"), std::string::npos);
}

TEST(ObservingTable, AStarNeverHighEnoughIsRefusedNorthOrSouthOfTheZenith) {
    // Its upper culmination, 90 - |latitude - dec|, below the minimum
    // altitude: no table and no file, in either table.  RZ Cas (dec +69.6)
    // culminates 13.9 degrees below the horizon at 33.9 S, 70 degrees up at
    // 49.5 N; Polaris-like "Near Pole" (dec +85) 54.5 degrees up at 49.5 N.
    const std::string catalogue = kCatalogue + " Near Pole  2.50000 85.00000 52500.0000  1.0000000 .050\n";
    struct Case {
        const char *site, *star;
        int minAltitude;
        bool refused;
    };
    const Case cases[] = {
        {"-33.9, -18.4, 2", "rz cas", 20, true},    // north of the zenith at a southern site
        {"49.5, -20.0, 1", "near pole", 60, true},  // north of the zenith at a northern site
        {"49.5, -20.0, 1", "near pole", 50, false},
        {"49.5, -20.0, 1", "rz cas", 60, false},
        {"-33.9, -18.4, 2", "low star", 20, false},  // dec -50: 73.9 degrees up, south of the zenith
    };
    for (const Case& c : cases) {
        for (int mode : {1, 2}) {
            const std::string conf = std::string(c.site) + "\n10\n1\n" + std::to_string(c.minAltitude) + "\n";
            TableRun t = runTable(mode, "w\n" + std::string(c.star) + "\n", "2026-01-10", catalogue, conf);
            const std::string context = std::string(c.site) + ", " + c.star + ", mode " + std::to_string(mode);
            EXPECT_EQ(t.result.status, 0) << context << t.result.err;
            EXPECT_EQ(t.written, !c.refused) << context;
            // Run 1 of every listed night starts in the dark: the observing
            // table lists nights of the star, the minima table at least one.
            if (!c.refused) {
                EXPECT_GT(t.lines.size(), mode == 1 ? 100u : 3u) << context;
            }
        }
    }
}

TEST(ObservingTable, StarNotInTheCatalogue) {
    TableRun t = runTable(2, "\n\n\nrz  cas\n", "2026-01-10");
    EXPECT_EQ(count(t.result.out, "Name of the star ==> "), 2);  // the blank name asks again
    EXPECT_NE(t.result.out.find("Name of the star ==>  -> The star is not given in the catalog <-\n"),
              std::string::npos);
    EXPECT_FALSE(t.written) << "no file without the star";
}

TEST(ObservingTable, StarWithoutEphemeris) {
    TableRun one = runTable(1, "\n\nno ephem\n", "2026-01-10");
    ASSERT_EQ(one.lines.size(), 32u);
    for (std::size_t i = 1; i < one.lines.size(); ++i)
        EXPECT_EQ(one.lines[i].substr(69, 13), "******-******") << one.lines[i];
    TableRun two = runTable(2, "\n\nno ephem\n", "2026-01-10");
    EXPECT_EQ(two.file, kHeader2 + "\n");
}

TEST(ObservingTable, PolarNightAndMidnightSun) {
    // At 80 N in December the Sun stays 12 degrees down: the night runs from
    // noon to noon.  At 70 N in June it never gets dark: no line at all.
    TableRun night = runTable(1, "\n\nrz cas\n", "2026-12-10", kCatalogue, "80.0, -20.0, 1\n10\n1\n20\n");
    ASSERT_EQ(night.lines.size(), 32u);
    for (std::size_t i = 1; i < night.lines.size(); ++i) {
        EXPECT_EQ(night.lines[i].substr(26, 13), "|12: 0-12: 0|") << night.lines[i];
        EXPECT_EQ(night.lines[i].substr(56, 13), "|12: 0-12: 0 ") << night.lines[i];
    }
    TableRun day = runTable(1, "\n\nrz cas\n", "2026-06-01", kCatalogue, "70.0, -20.0, 1\n10\n1\n20\n");
    EXPECT_EQ(day.file, kHeader1 + "\n");
}

}  // namespace
}  // namespace nocta::test
