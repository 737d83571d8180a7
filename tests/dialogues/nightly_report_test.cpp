// Menu choice 1 end to end: the date dialogue, the framed report and its
// branches, the charts of the catalogue's groups and the next day.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "dialogues/framed_report.hpp"
#include "platform/format.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

using namespace layout;

const std::string kBlank = " *                                            *\n";
const std::string kEdge = " **********************************************\n";

std::string defaultPrompt(int d, int m, int y) {
    return record("Gregorian date => ", I(2, d), ",", I(2, m), ",", I(5, y), " <= [Y/n] ===>");
}
const std::string kDatePrompt = "Gregorian date d,m,rok ===> ";
const std::string kAnother = "Another date (t=\"tommorow\") [Y/n/t] ===> ";

// No star: no chart.
const std::string kNoStars = "";

// Six stars: one chart of six.
const std::string kSixStars =
    " TW And     0.05506 32.84586 52501.8802  4.1227286 .065\n"
    " TV Cas     0.32187 59.13906 52501.7271  1.8125917 .090\n"
    " U Cep      1.03846 81.87558 52502.0335   2.493084 .075\n"
    " XZ And     1.94764 42.10061 52500.4740  1.3573027 .080\n"
    " X Tri      2.00937 27.88867 52500.7530   0.971525 .090\n"
    " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n";

RunResult run(const DataFixture& data, const std::string& input, const std::string& today, const TempDir& work) {
    return runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(), .env = {{"NOCTA_TODAY", today}}});
}

int pngCount(const TempDir& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) n += e.path().extension() == ".png";
    return n;
}

TEST(NightlyReport, TheWholeFramedReportOfAnOrdinaryNight) {
    // The bundled site: 49.5 N, 20 E, zone +1; no charts (no stars).  The
    // frame is printed by tools/reference/nightly_report.py, which builds the
    // day record itself as the year file is built and derives the Sun's
    // transit and events from it.
    DataFixture data({{"KATALOG.DAT", kNoStars}});
    TempDir work;
    RunResult r = run(data, "1\n\n\nn\n9\n", "2026-12-20", work);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string frame =
        "\n" + kEdge + kBlank +
        " *     ===> Geographical coordinates <===     *\n" + kBlank + kBlank +
        " *  Lat.  ==>   49.5000\u00B0  Long. ==> -20.0000\u00B0 *\n"
        " *  Zone time = UT +  1 h                     *\n" +
        kBlank +
        " *          ===> Today (0h UT) <===           *\n" + kBlank +
        " *  Julian date ====>      2461394.5          *\n"
        " *  Sidereal time ==>  5h 54m 23.2s           *\n" +
        kBlank +
        " *         ===> Sun (zone time) <===          *\n" + kBlank +
        " *  Rise        =>  7 h 33.0 m                *\n"
        " *  Culmination => 11 h 37.5 m                *\n"
        " *  Set         => 15 h 42.0 m                *\n"
        " *  Lenght of the night ==> 13 h 12.9 m       *\n" +
        kBlank +
        " *      ==> Moon (next midnight UT) <===      *\n"
        " *  Phase ==>  10.9 days                      *\n" +
        kEdge;
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + defaultPrompt(20, 12, 2026) +
                         "Creating auxiliary file for  2026\n" + frame + kAnother + bundledBanner() + kPrompt + kStop);
    // Every framed line is 47 columns on the screen (the degree sign one).
    std::istringstream lines(frame);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) {
            EXPECT_EQ(columns(line), 47) << line;
        }
    EXPECT_EQ(pngCount(work), 0);

    // And the sky: ERFA's apparent Sun at the site that day (the script
    // prints it) rises at 7:33.0 CET, culminates at 11:37.6 and sets at
    // 15:42.1; the nautical night lasts from 17:01.2 to 6:14.5.  The report,
    // which holds the declination at its 0h value, within a minute.  The
    // Greenwich mean sidereal time at 0h UT (IAU 1982) is 5h 54m 22.65s.
    const struct {
        const char* label;
        bool seconds;  // "5h 54m 23.2s" rather than "7 h 33.0 m"
        double hours, tolerance;
    } sky[] = {{" *  Rise        => ", false, 7 + 33.0 / 60, 1.0 / 60},
               {" *  Culmination => ", false, 11 + 37.6 / 60, 1.0 / 60},
               {" *  Set         => ", false, 15 + 42.1 / 60, 1.0 / 60},
               {" *  Lenght of the night ==> ", false, 13 + 13.3 / 60, 1.0 / 60},
               {" *  Sidereal time ==> ", true, 5 + 54 / 60.0 + 22.65 / 3600, 1.0 / 3600}};
    for (const auto& [label, seconds, hours, tolerance] : sky) {
        std::size_t at = r.out.find(label);
        ASSERT_NE(at, std::string::npos) << label;
        std::istringstream time(r.out.substr(at + std::string(label).size()));
        int h = 0;
        double m = 0, s = 0;
        char unit = 0;
        time >> h >> unit >> m >> unit;
        if (seconds) time >> s;
        EXPECT_NEAR(h + m / 60 + s / 3600, hours, tolerance) << label;
    }
}

TEST(NightlyReport, TimesRoundToTheTenthShownBeforeTheySplit) {
    // The Sun's lines (I2,' h',F5.1,' m') and the night's (I2,' h ',F4.1,
    // ' m'): minutes that print as 60.0 are the next hour, a time of day
    // that reaches 24 h is 0 h, a night of a whole day stays 24 h.  Zone
    // +1; each case sets the rise, the culmination and the set (zone time)
    // and the night's length through dusk and dawn (UT).
    struct Case {
        double rise, culmination, set, dusk, dawn;
        const char *shownRise, *shownCulmination, *shownSet, *shownNight;
    };
    const Case cases[] = {
        // 59.99994, 59.9994 and 59.99994 minutes round up; the night of
        // 12.9995 h (32 bits) has 59.97 minutes.
        {7.999999, 11.99999, 23.999999, 17.0, 5.9995, " 8 h  0.0 m", "12 h  0.0 m", " 0 h  0.0 m", "13 h  0.0 m"},
        // 59.898 and 59.94 minutes stay in their hour.
        {7.9983, 12.999, 16.5, 17.0, 5.999, " 7 h 59.9 m", "12 h 59.9 m", "16 h 30.0 m", "12 h 59.9 m"},
        // A set at 24.0 exactly; a night from 17 h to 17 h is a whole day.
        {6.25, 12.0, 24.0, 17.0, 17.0, " 6 h 15.0 m", "12 h  0.0 m", " 0 h  0.0 m", "24 h  0.0 m"},
    };
    for (const Case& c : cases) {
        const Site site = siteFromDegrees(49.5, -20.0, 1, 10.0, true, 20.0);
        NightAlmanac almanac;
        almanac.sunCulmination = c.culmination - 1;
        almanac.sunrise = c.rise - 1;
        almanac.sunset = c.set - 1;
        SunEventTimes sun;
        sun.altitudes[2].passages = SunPassages{c.dusk, c.dawn};
        almanac.nightHours = nauticalNightLength(sun);
        const std::vector<std::string> records = framedReport(site, almanac).records;
        std::string report;
        for (const std::string& r : records) report += r + "\n";
        SCOPED_TRACE(report);
        for (const std::string& line :
             {std::string("  *  Rise        => ") + c.shownRise + X(16) + "*\n",
              std::string("  *  Culmination => ") + c.shownCulmination + X(16) + "*\n",
              std::string("  *  Set         => ") + c.shownSet + X(16) + "*\n",
              std::string("  *  Lenght of the night ==> ") + c.shownNight + X(7) + "*\n"})
            EXPECT_NE(report.find(line), std::string::npos) << line;
    }
}

TEST(NightlyReport, ZoneLineSignAndWidth) {
    for (auto [zone, shown] : {std::pair{"0", "-  0"}, {"-3", "-  3"}, {"2", "+  2"}}) {
        DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", confDat(std::string("49.5, -20.0, ") + zone)}});
        TempDir work;
        RunResult r = run(data, "1\n\n\nn\n9\n", "2026-12-20", work);
        EXPECT_NE(r.out.find(std::string(" *  Zone time = UT ") + shown + " h                     *\n"), std::string::npos)
            << zone << "\n" << r.out;
    }
}

TEST(NightlyReport, MidnightSunEndsAfterTheCulmination) {
    // 70 N in June: the Sun does not set; no night, Moon or charts.
    DataFixture data({{"conf.dat", confDat("70.0, -20.0, 1")}});
    TempDir work;
    RunResult r = run(data, "1\n\nx\n9\n", "2026-06-21", work);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tail = " *         ===> Sun (zone time) <===          *\n" + kBlank +
                             " *   Sun does not set                       *\n";
    std::size_t at = r.out.find(tail);
    ASSERT_NE(at, std::string::npos) << r.out;
    std::string rest = r.out.substr(at + tail.size());
    // The culmination (tools/reference/nightly_report.py --all: mean noon at
    // 20 E is 11 h 40 m zone time, the equation of time makes it 1.7 min
    // later), a blank frame line, the pause.
    EXPECT_EQ(rest, " *  Culmination ==> 11 h 41.6 m               *\n" + kBlank + " Press <ENTER> to continue \n" +
                        bundledBanner() + kPrompt + kStop);
    EXPECT_EQ(pngCount(work), 0);
}

TEST(NightlyReport, PolarNightHasNoSunriseAndADayLongNight) {
    // 80 N at the winter solstice: the Sun stays below -12 degrees all day.
    DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", confDat("80.0, -20.0, 1")}});
    TempDir work;
    RunResult r = run(data, "1\n\n\nn\n9\n", "2026-12-20", work);
    const std::string sun = " *         ===> Sun (zone time) <===          *\n" + kBlank +
                            " *   Sun does not rise                      *\n";
    std::size_t at = r.out.find(sun);
    ASSERT_NE(at, std::string::npos) << r.out;
    std::string rest = r.out.substr(at + sun.size());
    // The culmination as at 49.5 N that day (the script's --all: 2.4 min
    // before mean noon by the equation of time).
    EXPECT_EQ(rest.substr(0, 3 * 48), " *  Culmination ==> 11 h 37.5 m               *\n" + kBlank +
                                          " *  Lenght of the night ==> 24 h  0.0 m       *\n");
    EXPECT_NE(r.out.find(kAnother), std::string::npos);
}

TEST(NightlyReport, WhiteNightWithoutNauticalTwilightEndsAfterTheSun) {
    // 56 N at the solstice: the Sun sets but stays above -12 degrees.
    DataFixture data({{"conf.dat", confDat("56.0, -20.0, 1")}});
    TempDir work;
    RunResult r = run(data, "1\n\nx\n9\n", "2026-06-21", work);
    std::size_t at = r.out.find(" *  Set         => ");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(at + 48), " Nautical twilight does not occur ...\n Press <ENTER> to continue \n" +
                                         bundledBanner() + kPrompt + kStop);
    EXPECT_EQ(pngCount(work), 0);
}

TEST(NightlyReport, ReportSwitchZeroGoesStraightToTheChartsOfEveryGroup) {
    // Fifteen stars: two charts of seven, a third of the fifteenth alone.
    std::string fifteen = kSixStars;
    for (int i = 0; i < 9; ++i) fifteen += " Star" + std::to_string(i) + "      4.00000 30.00000 52500.0000  1.0000000\n";
    DataFixture data({{"KATALOG.DAT", fifteen}, {"conf.dat", confDat("49.5, -20.0, 1", "0")}});
    TempDir work;
    RunResult r = run(data, "1\n\n\n\n\nn\n9\n", "2026-12-20", work);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string chart1 = "TW And    TV Cas    U Cep     XZ And    X Tri     RZ Cas    Star0    \n"
                               "JD ==>  2461394.5\n";
    const std::string chart2 = "Star1     Star2     Star3     Star4     Star5     Star6     Star7    \n"
                               "JD ==>  2461394.5\n";
    const std::string chart3 = "Star8    " + std::string(60, ' ') + "\nJD ==>  2461394.5\n";
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + defaultPrompt(20, 12, 2026) +
                         "Creating auxiliary file for  2026\n" + chart1 + chart2 + chart3 + kAnother + bundledBanner() +
                         kPrompt + kStop);
    for (int g = 1; g <= 3; ++g)
        EXPECT_TRUE(std::filesystem::exists(work / ("night-2026-12-20-" + std::to_string(g) + ".png"))) << g;
    EXPECT_EQ(pngCount(work), 3);
    EXPECT_NE(r.err.find("night-2026-12-20-3.png"), std::string::npos);
}

TEST(NightlyReport, TomorrowFromTheLastDayOfALeapYearOpensTheNextYearsFile) {
    DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", confDat("49.5, -20.0, 1", "0")}});
    TempDir work;
    RunResult r = run(data, "1\nn\n31,12,2028\nt\nn\n9\n", "2026-12-20", work);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + defaultPrompt(20, 12, 2026) + kDatePrompt +
                         "Creating auxiliary file for  2028\n" + kAnother + "Creating auxiliary file for  2029\n" +
                         kAnother + bundledBanner() + kPrompt + kStop);
    // 1 January 2029 is record 1 of the 2029 file: its chart says so.
    DataFixture one({{"KATALOG.DAT", kSixStars + " AB Cas     2.50000 70.00000 52500.0000  1.0000000\n"},
                     {"conf.dat", confDat("49.5, -20.0, 1", "0")}});
    TempDir charts;
    RunResult c = runNocta({.input = "1\nn\n31,12,2028\n\nt\n\nn\n9\n", .dataDir = one.path(),
                            .workDir = charts.path(), .env = {{"NOCTA_TODAY", "2026-12-20"}},
                            .extraArgs = {"--charts", (charts / "out").string()}});
    EXPECT_NE(c.out.find("JD ==>  2462137.5\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(charts / "out" / "night-2029-01-01-1.png"));
    EXPECT_TRUE(std::filesystem::exists(charts / "out" / "night-2028-12-31-1.png"));
}

TEST(NightlyReport, DatesRefusedAndRolledOver) {
    DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", confDat("49.5, -20.0, 1", "0")}});
    TempDir work;
    // A letter, day 32, month 13: the default prompt again.  1987: the year
    // message.  31 February 2027 is 3 March.  "y" at the last question asks
    // for a date directly; "t" past 2099 gives the year message.
    RunResult r = run(data,
                      "1\nn\nx\nn\n32,1,2027\nn\n1,13,2027\nn\n1,1,1987\nn\n31,2,2027\ny\n31,12,2099\nt\nN\n", "2026-12-20",
                      work);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string def = defaultPrompt(20, 12, 2026);
    const std::string year = "Rok musi byt > 1987 a < 2099 !\n";
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + def + kDatePrompt + def + kDatePrompt + def + kDatePrompt + def +
                         kDatePrompt + year + def + kDatePrompt + "Creating auxiliary file for  2027\n" + kAnother +
                         kDatePrompt + "Creating auxiliary file for  2099\n" + kAnother + year + def + kDatePrompt +
                         "\n" + kStop);
    // The default date is checked too.
    DataFixture old({{"KATALOG.DAT", kNoStars}});
    RunResult o = run(old, "1\n\n9\n", "1987-05-01", work);
    EXPECT_EQ(o.out, bundledBanner() + kPrompt + defaultPrompt(1, 5, 1987) + year + defaultPrompt(1, 5, 1987) + year +
                         defaultPrompt(1, 5, 1987) + "\n" + kStop);
}

}  // namespace
}  // namespace nocta::test
