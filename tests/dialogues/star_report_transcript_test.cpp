// Menu choice 5 run end to end: the dialogue on the console and the report
// file, with a catalogue of our own (tests/dialogues/fixtures/KATALOG.DAT) and the
// bundled site (49.5° N, 20° E, minimum altitude 20°), state table and
// preces.dat.
//
// The expected report lines are printed by tools/reference/star_report.py,
// a computation of the report of its own (calendar, sidereal time,
// precession, the engine integrated from the state table for the Earth–Moon
// barycentre, heliocentric corrections, hour angle, height, airmass).  It
// also holds each case against ERFA: the sidereal time within 0.6 s of
// eraGmst82, the precession within 0.001" of eraPmat76, the light time
// within 0.03 s and the velocity within 0.002 km/s of ERFA's barycentre on
// the star; and it checks that no printed digit of these moments sits on a
// rounding step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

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
    std::vector<std::string> lines(const std::string& name) const { return linesOf(slurp(work / name)); }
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

TEST(StarReport, WholeFileForAStarFoundAndVisible) {
    ReportRun s;
    RunResult r = s.run("5\nalgol.txt\n5,2,2001\n19,30,0\nBET PER\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kFilePrompt + kDateHead + kDatePrompt + kTimePrompt + kStarPrompt +
                         bundledBanner() + kPrompt + kStop);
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
                                                  " Hel. cor.  ===>     -27.52193 [km/s]",
                                                  " Hour angle  ===>   2 45 49.3",
                                                  " Height ==>  60  0  7.1",
                                                  " Airmass   ===>  1.15432",
                                              }});
    EXPECT_EQ(got, expected);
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
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kFilePrompt + kDateHead + kDatePrompt + kTimePrompt + kStarPrompt +
                         " -> The star is not given in the catalog <-\n" + bundledBanner() + kPrompt + kStop);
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

TEST(StarReport, NeverHighEnoughNorthOrSouthOfTheZenith) {
    // The upper culmination 90 - |latitude - dec| below the minimum altitude
    // ends the report after the coordinates of date, 16 lines; otherwise the
    // report goes on to the height and the airmass (or the horizon line).
    // U Cep (dec +81.9) culminates 57.6 degrees up at 49.5 N, 25.9 degrees
    // below the horizon at 33.9 S; bet Per (+41.0) 81.5 degrees up at 49.5 N.
    struct Case {
        const char *site, *star;
        int minAltitude;
        bool refused;
    };
    const Case cases[] = {
        {"-33.9, -18.4, 2", "u cep", 20, true},
        {"49.5, -20.0, 1", "u cep", 60, true},
        {"49.5, -20.0, 1", "u cep", 50, false},
        {"49.5, -20.0, 1", "bet per", 60, false},
        {"-33.9, -18.4, 2", "v pup", 20, false},  // dec -49.2, south of the zenith: 74.7 degrees up
    };
    for (const Case& c : cases) {
        const std::string context = std::string(c.site) + ", " + c.star + ", minimum " + std::to_string(c.minAltitude);
        DataFixture data({{"KATALOG.DAT", slurp(fs::path(NOCTA_TEST_FIXTURES) / "KATALOG.DAT")},
                          {"conf.dat", std::string(c.site) + "\n10\n1\n" + std::to_string(c.minAltitude) + "\n"}});
        TempDir work;
        RunResult r = runNocta({.input = std::string("5\nrep.txt\n5,2,2001\n19,30,0\n") + c.star + "\n0\n",
                                .dataDir = data.path(),
                                .workDir = work.path()});
        EXPECT_EQ(r.status, 0) << context << r.err;
        const std::vector<std::string> lines = linesOf(slurp(work / "rep.txt"));
        ASSERT_GE(lines.size(), 16u) << context;
        EXPECT_EQ(lines[15].rfind(" Right ascension date => ", 0), 0u) << context;
        EXPECT_EQ(lines.size() == 16u, c.refused) << context << ": " << lines.size() << " lines";
        if (!c.refused) {
            ASSERT_GE(lines.size(), 22u) << context;
            EXPECT_EQ(lines[21].rfind(" Height ==> ", 0), 0u) << context;
        }
    }
}

TEST(StarReport, AStarBelowTheHorizonGetsTheHorizonLine) {
    ReportRun s;
    // The Julian form: no time question.  5.2.2001 5:30:00.29 UT.
    RunResult r = s.run("5\ntau.txt\n51945.72917\nlam tau\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kFilePrompt + kDateHead + kDatePrompt + kStarPrompt +
                         bundledBanner() + kPrompt + kStop);
    const std::vector<std::string> moment = {
        " Julian date  ==> 2451945.72917",
        " Gregorian date ==>  5. 2.2001 Pondelok  ",
        " UT  ==>  5 h 30 m  0.29 s",
        " Local sidereal time ==> 15 h 51 m 46.01 s",
    };
    const std::vector<std::string> star = {
        " Object ==>   lam tau  ",
        " Heliocentric ephemeris:  JD_o ==> 2452501.95200 Perioda ==>   3.95295300",
        "  Ekvatoreal coordinates ",
        " Declination   2000 =>  12 29 25.3",
        " Right ascension 2000 =>   4  0 40.8",
        " Declination   date =>  12 29 36.2",
        " Right ascension date =>   4  0 44.5",
        " Geocentric epoch ===>     -141",
        " JD_hel      ===> 2451945.73055",
        " Hel. cor.  ===>       0.00138 days",
        " Hel. cor.  ===>     -28.93484 [km/s]",
        " Hour angle  ===>  11 51  1.5",
        " Height ==> -27 58 30.2",
        "  The star is below horizon ...",
    };
    EXPECT_EQ(s.lines("tau.txt"), join({kSiteLines, moment, {kRule}, star}));
}

TEST(StarReport, TwoReportsInOneRunEachWithItsOwnCorrection) {
    ReportRun s;
    // U Cep stands last in the catalogue, TV Cas first.
    RunResult r = s.run("5\ncep.txt\n10,8,2015\n21,0,0\nu cep\n5\ncas.txt\n51234.6538\ntv cas\n0\n");
    EXPECT_EQ(r.status, 0);
    struct Case {
        const char* file;
        std::vector<std::string> moment, star;
    } cases[] = {
        {"cep.txt",
         {" Julian date  ==> 2457245.37500", " Gregorian date ==> 10. 8.2015 Pondelok  ",
          " UT  ==> 21 h  0 m  0.00 s", " Local sidereal time ==> 19 h 36 m  5.40 s"},
         {" Object ==>   u cep    ",
          " Heliocentric ephemeris:  JD_o ==> 2452502.03350 Perioda ==>   2.49308400",
          "  Ekvatoreal coordinates ",
          " Declination   2000 =>  81 52 32.1",
          " Right ascension 2000 =>   1  2 18.5",
          " Declination   date =>  81 57 33.1",
          " Right ascension date =>   1  3 46.3",
          " Geocentric epoch ===>     1902",
          " JD_hel      ===> 2457245.37390",
          " Hel. cor.  ===>      -0.00110 days",
          " Hel. cor.  ===>      12.05772 [km/s]",
          " Hour angle  ===>  18 32 19.1",
          " Height ==>  49 58  8.8",
          " Airmass   ===>  1.30515"}},
        {"cas.txt",
         {" Julian date  ==> 2451234.65380", " Gregorian date ==> 25. 2.1999 Stvrtok   ",
          " UT  ==>  3 h 41 m 28.32 s", " Local sidereal time ==> 15 h 19 m 45.35 s"},
         {" Object ==>   tv cas   ",
          " Heliocentric ephemeris:  JD_o ==> 2452501.72710 Perioda ==>   1.81259170",
          "  Ekvatoreal coordinates ",
          " Declination   2000 =>  59  8 20.6",
          " Right ascension 2000 =>   0 19 18.7",
          " Declination   date =>  59  8  3.6",
          " Right ascension date =>   0 19 16.0",
          " Geocentric epoch ===>     -700",
          " JD_hel      ===> 2451234.65201",
          " Hel. cor.  ===>      -0.00179 days",
          " Hel. cor.  ===>     -16.83669 [km/s]",
          " Hour angle  ===>  15  0 29.4",
          " Height ==>  24 41  3.7",
          " Airmass   ===>  2.38421"}},
    };
    for (const Case& c : cases) EXPECT_EQ(s.lines(c.file), join({kSiteLines, c.moment, {kRule}, c.star})) << c.file;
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
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kFilePrompt + " The file already exists...\n" + kFilePrompt +
                         " Cannot create the file: No such file or directory\n" + kFilePrompt + kDateHead +
                         kDatePrompt + kTimePrompt + kStarPrompt + bundledBanner() + kPrompt + kStop);
    EXPECT_EQ(slurp(s.work / "old.txt"), "keep me\n");
    EXPECT_EQ(s.lines("new.txt").size(), 23u);
}

TEST(StarReport, AnEmptyFileNameEndsTheOptionWithoutAFile) {
    ReportRun s;
    RunResult r = s.run("5\n\n0\n");
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kFilePrompt + bundledBanner() + kPrompt + kStop);
    EXPECT_TRUE(fs::is_empty(s.work.path()));
}

TEST(StarReport, AnswersThatAreNoMomentOfTheYearsServedAreAskedAgain) {
    ReportRun s;
    // Not a date, an empty answer, then a year before 1988 and a Julian date after 2099.
    RunResult r = s.run("5\nask.txt\nhello\n\n1,1,1950\n0,0,0\n88100.5\n51946.3125\nbet per\n0\n");
    std::string head = bundledBanner() + kPrompt + kFilePrompt + kDateHead + kDatePrompt;
    ASSERT_EQ(r.out.substr(0, head.size()), head);
    std::string rest = r.out.substr(head.size());
    std::string tail = kDatePrompt + kStarPrompt + bundledBanner() + kPrompt + kStop;
    ASSERT_GE(rest.size(), tail.size());
    EXPECT_EQ(rest.substr(rest.size() - tail.size()), tail);
    std::string middle = rest.substr(0, rest.size() - tail.size());
    // Two non-dates, then the time question and the two refused years.
    const std::vector<std::string> told = linesOf(middle);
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
