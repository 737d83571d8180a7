// Menu choice 5 run end to end: the dialogue on the console and the report
// file, with a catalogue of our own (tests/star/fixtures/KATALOG.DAT) and the
// bundled site (49.5° N, 20° E, minimum altitude 20°), state table and
// preces.dat.
//
// Where the expected lines come from:
//  - the moment, sidereal time, coordinates, hour angle, height and airmass
//    were computed apart from the program, in Python, from the stated
//    formulas (calendar from Python's own date arithmetic; precession
//    checked against ERFA's eraPmat76; sidereal time within 0.6 s of ERFA's
//    eraGmst82);
//  - the light time, the heliocentric JD and the cycle number come from
//    ERFA (eraEpv00 + eraMoon98: the Earth–Moon barycentre projected on the
//    star), at moments where the printed digits are at least 0.18 s away
//    from a rounding step; the velocity correction is held to 0.05 km/s of
//    ERFA's, since its printed field resolves 1 cm/s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

const std::string kChoice = "Your choice ==> ";
const std::string kStop = "Stop - Program terminated.\n";
const std::string kFilePrompt = "Output file ==> ";
const std::string kDateHead = " JD e.g., 51234.432, Greg. date e.g., 5,2,2001\n";
const std::string kDatePrompt = "Julian or gregorian date ==> ";
const std::string kTimePrompt = "Time of the observation (h,m,s.s) ===> ";
const std::string kStarPrompt = "Name of the star ==> ";
const std::string kRule = " ****************************************** ";

// The data directory with the test catalogue, and a working directory.
struct ReportRun {
    DataFixture data{{{"KATALOG.DAT", slurp(fs::path(NOCTA_TEST_FIXTURES) / "KATALOG.DAT")}}};
    TempDir work;
    RunResult run(const std::string& input) const {
        return runNocta({.input = input, .dataDir = data.path(), .workDir = work.path()});
    }
    std::vector<std::string> lines(const std::string& name) const {
        std::vector<std::string> out;
        std::istringstream in(slurp(work / name));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

// The four lines of the site and the five of the moment 5.2.2001 19:30 UT.
const std::vector<std::string> kSiteLines = {
    kRule,
    " Geographical coordinates ",
    " Lat. =>   49.5000 degress Long. =>  -20.0000 degrees",
    kRule,
};
const std::vector<std::string> kMomentLines = {
    " Julian date  ==> 2451946.31250",
    " Gregorian date ==>  5. 2.2001 Pondelok  ",
    " UT  ==> 19 h 30 m  0.00 s",
    " Local sidereal time ==>  5 h 54 m  3.72 s",
    kRule,
};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The number in a line between a prefix and a suffix (nothing when the line
// does not have that shape).
std::optional<double> numberIn(const std::string& line, const std::string& prefix, int width,
                               const std::string& suffix) {
    if (line.size() != prefix.size() + static_cast<std::size_t>(width) + suffix.size()) return std::nullopt;
    if (line.compare(0, prefix.size(), prefix) != 0 || line.compare(line.size() - suffix.size(), suffix.size(), suffix))
        return std::nullopt;
    return std::strtod(line.substr(prefix.size(), static_cast<std::size_t>(width)).c_str(), nullptr);
}

TEST(StarReport, WholeFileForAStarFoundAndVisible) {
    ReportRun s;
    RunResult r = s.run("5\nalgol.txt\n5,2,2001\n19,30,0\nBET PER\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kChoice + kFilePrompt + kDateHead + kDatePrompt + kTimePrompt + kStarPrompt +
                         bundledBanner() + kChoice + kStop);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> got = s.lines("algol.txt");
    ASSERT_EQ(got.size(), 23u);
    std::vector<std::string> expected = join({kSiteLines, kMomentLines,
                                              {
                                                  " Object ==>   bet per  ",
                                                  " Heliocentric ephemeris:  JD_o ==> 2455528.10500 Perioda ==>   2.86732600",
                                                  "  Ekvatoreal coordinates ",
                                                  " Declination   2000 =>  40 57 20.4",
                                                  " Right ascension 2000 =>   3  8 10.1",
                                                  " Declination   date =>  40 57 35.4",
                                                  " Right ascension date =>   3  8 14.5",
                                                  " Geocentric epoch ===>    -1250",
                                                  " JD_hel      ===> 2451946.31333",
                                                  " Hel. cor.  ===>       0.00083 days",
                                                  "(velocity)",
                                                  " Hour angle  ===>   2 45 49.3",
                                                  " Height ==>  60  0  7.1",
                                                  " Airmass   ===>  1.15432",
                                              }});
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (i == 19) {
            auto v = numberIn(got[i], " Hel. cor.  ===> ", 13, " [km/s]");
            ASSERT_TRUE(v.has_value()) << got[i];
            EXPECT_NEAR(*v, -27.5233, 0.05);
            continue;
        }
        EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    }
}

TEST(StarReport, RoundCatalogueDeclinationsShowAsWritten) {
    // 30.00000 and -15.00000 in the file: whole degrees, no "59 60.0".
    const std::pair<const char*, const char*> stars[] = {{"tst dec", " Declination   2000 =>  30  0  0.0"},
                                                         {"tst south", " Declination   2000 => -15  0  0.0"}};
    for (const auto& [name, line] : stars) {
        ReportRun s;
        s.run(std::string("5\nround.txt\n5,2,2001\n19,30,0\n") + name + "\n0\n");
        std::vector<std::string> got = s.lines("round.txt");
        ASSERT_GE(got.size(), 14u) << name;
        EXPECT_EQ(got[12], line);
        EXPECT_EQ(got[13], name == std::string("tst dec") ? " Right ascension 2000 =>   3  0  0.0"
                                                                         : " Right ascension 2000 =>  12  0  0.0");
    }
}

TEST(StarReport, AStarNotInTheCatalogueLeavesNoFile) {
    ReportRun s;
    RunResult r = s.run("5\nnone.txt\n5,2,2001\n19,30,0\nbet  per\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kChoice + kFilePrompt + kDateHead + kDatePrompt + kTimePrompt + kStarPrompt +
                         " -> The star is not given in the catalog <-\n" + bundledBanner() + kChoice + kStop);
    // Without its star the report leaves no file.
    EXPECT_FALSE(fs::exists(s.work / "none.txt"));
}

TEST(StarReport, AStarThatNeverClimbsToTheMinimumAltitudeEndsAfterItsCoordinates) {
    ReportRun s;
    RunResult r = s.run("5\npup.txt\n5,2,2001\n19,30,0\nv pup\n0\n");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> expected = join({kSiteLines, kMomentLines,
                                              {
                                                  " Object ==>   v pup    ",
                                                  " Heliocentric ephemeris:  JD_o ==> 2448500.48000 Perioda ==>   1.45448590",
                                                  "  Ekvatoreal coordinates ",
                                                  " Declination   2000 => -49 14 40.9",
                                                  " Right ascension 2000 =>   7 58 11.2",
                                                  " Declination   date => -49 14 51.7",
                                                  " Right ascension date =>   7 58 13.1",
                                              }});
    EXPECT_EQ(s.lines("pup.txt"), expected);
}

TEST(StarReport, AStarBelowTheHorizonGetsTheHorizonLine) {
    ReportRun s;
    // The Julian form: no time question.  5.2.2001 5:30:00.29 UT.
    RunResult r = s.run("5\ntau.txt\n51945.72917\nlam tau\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kChoice + kFilePrompt + kDateHead + kDatePrompt + kStarPrompt +
                         bundledBanner() + kChoice + kStop);
    std::vector<std::string> got = s.lines("tau.txt");
    ASSERT_EQ(got.size(), 23u);
    const std::vector<std::string> expected = {
        " Julian date  ==> 2451945.72917",
        " Gregorian date ==>  5. 2.2001 Pondelok  ",
        " UT  ==>  5 h 30 m  0.29 s",
        " Local sidereal time ==> 15 h 51 m 46.01 s",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[4 + i], expected[i]);
    EXPECT_EQ(got[14], " Declination   date =>  12 29 36.2");
    EXPECT_EQ(got[15], " Right ascension date =>   4  0 44.5");
    EXPECT_EQ(got[16], " Geocentric epoch ===>     -141");
    EXPECT_EQ(got[17], " JD_hel      ===> 2451945.73055");
    EXPECT_EQ(got[18], " Hel. cor.  ===>       0.00138 days");
    EXPECT_EQ(got[20], " Hour angle  ===>  11 51  1.5");
    EXPECT_EQ(got[21], " Height ==> -27 58 30.2");
    EXPECT_EQ(got[22], "  The star is below horizon ...");
}

TEST(StarReport, TwoReportsInOneRunEachWithItsOwnCorrection) {
    ReportRun s;
    // U Cep stands last in the catalogue, TV Cas first.
    RunResult r = s.run("5\ncep.txt\n10,8,2015\n21,0,0\nu cep\n5\ncas.txt\n51234.6538\ntv cas\n0\n");
    EXPECT_EQ(r.status, 0);
    struct Expected {
        const char* file;
        const char* object;
        const char* cycle;
        double lightSeconds, kmPerSecond;
        const char* hourAngle;
        const char* height;
        const char* airmass;
    } cases[] = {
        {"cep.txt", " Object ==>   u cep    ", " Geocentric epoch ===>     1902", -94.951, 12.0584,
         " Hour angle  ===>  18 32 19.1", " Height ==>  49 58  8.8", " Airmass   ===>  1.30515"},
        {"cas.txt", " Object ==>   tv cas   ", " Geocentric epoch ===>     -700", -154.560, -16.8373,
         " Hour angle  ===>  15  0 29.4", " Height ==>  24 41  3.7", " Airmass   ===>  2.38421"},
    };
    for (auto c : cases) {
        std::vector<std::string> got = s.lines(c.file);
        ASSERT_EQ(got.size(), 23u) << c.file;
        EXPECT_EQ(got[9], c.object);
        EXPECT_EQ(got[16], c.cycle);
        auto light = numberIn(got[18], " Hel. cor.  ===> ", 13, " days");
        auto velocity = numberIn(got[19], " Hel. cor.  ===> ", 13, " [km/s]");
        ASSERT_TRUE(light && velocity) << c.file;
        // The printed light time holds 0.864 s per unit of its last digit.
        EXPECT_NEAR(*light * 86400.0, c.lightSeconds, 1.0) << c.file;
        EXPECT_NEAR(*velocity, c.kmPerSecond, 0.05) << c.file;
        EXPECT_EQ(got[20], c.hourAngle);
        EXPECT_EQ(got[21], c.height);
        EXPECT_EQ(got[22], c.airmass);
    }
}

TEST(StarReport, AStarWithoutPeriodHasNoCycleNumber) {
    ReportRun s;
    s.run("5\nflat.txt\n5,2,2001\n19,30,0\nflat dra\n0\n");
    std::vector<std::string> got = s.lines("flat.txt");
    ASSERT_EQ(got.size(), 23u);
    EXPECT_EQ(got[10], " Heliocentric ephemeris:  JD_o ==> 2400000.00000 Perioda ==>   0.00000000");
    EXPECT_EQ(got[16], " Geocentric epoch ===> ********");
}

TEST(StarReport, AnExistingFileIsNeverTouchedAndTheQuestionComesAgain) {
    ReportRun s;
    std::ofstream(s.work / "old.txt") << "keep me\n";
    RunResult r = s.run("5\nold.txt\nno/such/dir\nnew.txt\n5,2,2001\n19,30,0\nbet per\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kChoice + kFilePrompt + " The file already exists...\n" + kFilePrompt +
                         " Cannot create the file: No such file or directory\n" + kFilePrompt + kDateHead +
                         kDatePrompt + kTimePrompt + kStarPrompt + bundledBanner() + kChoice + kStop);
    EXPECT_EQ(slurp(s.work / "old.txt"), "keep me\n");
    EXPECT_EQ(s.lines("new.txt").size(), 23u);
}

TEST(StarReport, AnEmptyFileNameEndsTheOptionWithoutAFile) {
    ReportRun s;
    RunResult r = s.run("5\n\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kChoice + kFilePrompt + bundledBanner() + kChoice + kStop);
    EXPECT_TRUE(fs::is_empty(s.work.path()));
}

TEST(StarReport, AnswersThatAreNoMomentOfTheYearsServedAreAskedAgain) {
    ReportRun s;
    // Not a date, an empty answer, then a year before 1988 and a Julian date after 2099.
    RunResult r = s.run("5\nask.txt\nhello\n\n1,1,1950\n0,0,0\n88100.5\n51946.3125\nbet per\n0\n");
    std::string head = bundledBanner() + kChoice + kFilePrompt + kDateHead + kDatePrompt;
    ASSERT_EQ(r.out.substr(0, head.size()), head);
    std::string rest = r.out.substr(head.size());
    std::string tail = kDatePrompt + kStarPrompt + bundledBanner() + kChoice + kStop;
    ASSERT_GE(rest.size(), tail.size());
    EXPECT_EQ(rest.substr(rest.size() - tail.size()), tail);
    std::string middle = rest.substr(0, rest.size() - tail.size());
    // Two non-dates, then the time question and the two refused years.
    std::istringstream lines(middle);
    std::vector<std::string> told;
    for (std::string line; std::getline(lines, line);) told.push_back(line);
    ASSERT_EQ(told.size(), 4u) << middle;
    // The same telling for the word and for the empty answer.
    EXPECT_FALSE(told[0].empty());
    EXPECT_EQ(told[1], kDatePrompt + told[0]);
    EXPECT_EQ(told[2], kDatePrompt + kTimePrompt + "Year must be > 1987 and < 2099 !");
    EXPECT_EQ(told[3], kDatePrompt + "Year must be > 1987 and < 2099 !");
    // Nothing of the refused answers reaches the file.
    std::vector<std::string> got = s.lines("ask.txt");
    ASSERT_EQ(got.size(), 23u);
    EXPECT_EQ(got[4], kMomentLines[0]);
}

TEST(StarReport, TheEndOfTheInputBeforeTheStarLeavesNoFile) {
    ReportRun s;
    RunResult r = s.run("5\ncut.txt\n5,2,2001\n19,30,0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(fs::exists(s.work / "cut.txt"));
}

}  // namespace
}  // namespace nocta::test
