// Menu choice 1 end to end: the date dialogue, the framed report and its
// branches, the charts of the catalogue's groups and the next day.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "calendar/time_texts.hpp"
#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/sun_events.hpp"
#include "ephemeris/year_file.hpp"
#include "platform/format.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

using namespace fmt;

const std::string kPrompt = "Your choice ==> ";
const std::string kStop = "Stop - Program terminated.\n";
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

std::string conf(const std::string& site, const std::string& reportSwitch = "1") {
    return site + "\n10\n" + reportSwitch + "\n20\n";
}

RunResult run(const DataFixture& data, const std::string& input, const std::string& today, const TempDir& work) {
    return runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(), .env = {{"NOCTA_TODAY", today}}});
}

int pngCount(const TempDir& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) n += e.path().extension() == ".png";
    return n;
}

// A time of day as the report shows it: whole hours and the minutes.
std::string hoursMinutes(double v) {
    int h = static_cast<int>(v);
    return record(I(2, h), " h", F(5, 1, (v - h) * 60.0), " m");
}
double reduced(double v) {
    if (v < 0) v += 24;
    if (v > 24) v -= 24;
    return v;
}

TEST(NightlyReport, TheWholeFramedReportOfAnOrdinaryNight) {
    // The bundled site: 49.5 N, 20 E, zone +1; no charts (six stars).
    DataFixture data({{"KATALOG.DAT", kNoStars}});
    TempDir work;
    RunResult r = run(data, "1\n\n\nn\n9\n", "2026-12-20", work);
    ASSERT_EQ(r.status, 0) << r.err;

    // The Sun's events of the date from the day record of its year file,
    // through the routines whose own tests check their values (sunEvents,
    // meridianTransitUT, and the almanac cross-check against ERFA): this test
    // holds the frame to its layout character by character; below, the times
    // are also held against published ones within minutes.
    std::istringstream in;
    std::ostringstream out;
    Console con(in, out);
    Platform platform{con, DataDir(data.path()), std::nullopt};
    DayRecord day = YearFileChannel(platform).read(2026, 354);
    const double pi = std::acos(-1.0);
    const double transit = meridianTransitUT(61394.5, -20.0, day.sun.ra, day.sun.raPerDay);
    const SunEventTimes sun = sunEvents(pi, 49.5 / 57.295780181884766, day.sun, transit, 14.0).times;
    float night = static_cast<float>(sun.t[5] - sun.t[4] + 24.0);
    if (night > 24) night -= 24;
    const int nightHours = static_cast<int>(night);
    Sexagesimal st = splitHours(siderealTimeAtZeroUT(61394.5), 1);
    // Greenwich mean sidereal time at 0h UT of 20.12.2026 (IAU 1982): 5h 54m 22.7s.
    EXPECT_NEAR(st.whole + st.minutes / 60.0 + st.seconds / 3600.0, 5.906292, 1.0 / 3600);
    // Published almanac times for 49.5 N 20 E that day: rise 7:31, set 15:42 CET.
    EXPECT_NEAR(reduced(1 + sun.t[1]), 7 + 31 / 60.0, 5 / 60.0);
    EXPECT_NEAR(reduced(1 + sun.t[0]), 15 + 42 / 60.0, 5 / 60.0);

    const std::string frame =
        "\n" + kEdge + kBlank +
        " *     ===> Geographical coordinates <===     *\n" + kBlank + kBlank +
        " *  Lat.  ==>   49.5000\u00B0  Long. ==> -20.0000\u00B0 *\n"
        " *  Zone time = UT +  1 h                     *\n" +
        kBlank +
        " *          ===> Today (0h UT) <===           *\n" + kBlank +
        " *  Julian date ====>      2461394.5          *\n" +
        record(" *  Sidereal time ==> ", I(2, st.whole), "h ", I(2, st.minutes), "m ", F(4, 1, st.seconds),
               "s           *\n") +
        kBlank +
        " *         ===> Sun (zone time) <===          *\n" + kBlank +
        " *  Rise        => " + hoursMinutes(reduced(1 + sun.t[1])) + "                *\n" +
        " *  Culmination => " + hoursMinutes(reduced(1 + transit)) + "                *\n" +
        " *  Set         => " + hoursMinutes(reduced(1 + sun.t[0])) + "                *\n" +
        record(" *  Lenght of the night ==> ", I(2, nightHours), " h ",
               F(4, 1, (night - static_cast<float>(nightHours)) * 60.0f), " m       *\n") +
        kBlank +
        " *      ==> Moon (next midnight UT) <===      *\n" +
        record(" *  Phase ==> ", F(5, 1, day.moonAge), " days                      *\n") + kEdge;
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + defaultPrompt(20, 12, 2026) +
                         "Creating auxiliary file for  2026\n" + frame + kAnother + bundledBanner() + kPrompt + kStop);
    // Every framed line is 47 columns on the screen (the degree sign one).
    std::istringstream lines(frame);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) {
            EXPECT_EQ(columns(line), 47) << line;
        }
    EXPECT_EQ(pngCount(work), 0);
}

TEST(NightlyReport, ZoneLineSignAndWidth) {
    for (auto [zone, shown] : {std::pair{"0", "-  0"}, {"-3", "-  3"}, {"2", "+  2"}}) {
        DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", conf(std::string("49.5, -20.0, ") + zone)}});
        TempDir work;
        RunResult r = run(data, "1\n\n\nn\n9\n", "2026-12-20", work);
        EXPECT_NE(r.out.find(std::string(" *  Zone time = UT ") + shown + " h                     *\n"), std::string::npos)
            << zone << "\n" << r.out;
    }
}

TEST(NightlyReport, MidnightSunEndsAfterTheCulmination) {
    // 70 N in June: the Sun does not set; no night, Moon or charts.
    DataFixture data({{"conf.dat", conf("70.0, -20.0, 1")}});
    TempDir work;
    RunResult r = run(data, "1\n\nx\n9\n", "2026-06-21", work);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tail = " *         ===> Sun (zone time) <===          *\n" + kBlank +
                             " *   Sun does not set                       *\n";
    std::size_t at = r.out.find(tail);
    ASSERT_NE(at, std::string::npos) << r.out;
    std::string rest = r.out.substr(at + tail.size());
    // The culmination at 12 h - 20/15 h + 1 h zone time and the equation of
    // time (+1.7 min): 11 h 41-42 m; a blank frame line, the pause.
    const std::string culmination = rest.substr(0, rest.find('\n'));
    EXPECT_EQ(culmination.substr(0, 20), " *  Culmination ==> ");
    EXPECT_EQ(culmination.substr(20, 6), "11 h 4");
    EXPECT_EQ(columns(culmination), 47);
    EXPECT_EQ(rest.substr(culmination.size() + 1),
              kBlank + " Press <ENTER> to continue \n" + bundledBanner() + kPrompt + kStop);
    EXPECT_EQ(pngCount(work), 0);
}

TEST(NightlyReport, PolarNightHasNoSunriseAndADayLongNight) {
    // 80 N at the winter solstice: the Sun stays below -12 degrees all day.
    DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", conf("80.0, -20.0, 1")}});
    TempDir work;
    RunResult r = run(data, "1\n\n\nn\n9\n", "2026-12-20", work);
    const std::string sun = " *         ===> Sun (zone time) <===          *\n" + kBlank +
                            " *   Sun does not rise                      *\n";
    std::size_t at = r.out.find(sun);
    ASSERT_NE(at, std::string::npos) << r.out;
    std::string rest = r.out.substr(at + sun.size());
    // 12 h - 20/15 h + 1 h and the equation of time (-2.3 min): 11 h 37-38 m.
    EXPECT_EQ(rest.substr(0, 26), " *  Culmination ==> 11 h 3");
    EXPECT_EQ(rest.substr(rest.find('\n') + 1, 2 * 48),
              kBlank + " *  Lenght of the night ==> 24 h  0.0 m       *\n");
    EXPECT_NE(r.out.find(kAnother), std::string::npos);
}

TEST(NightlyReport, WhiteNightWithoutNauticalTwilightEndsAfterTheSun) {
    // 56 N at the solstice: the Sun sets but stays above -12 degrees.
    DataFixture data({{"conf.dat", conf("56.0, -20.0, 1")}});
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
    for (int i = 0; i < 9; ++i) fifteen += " Star" + std::to_string(i) + "      4.0      30.0 52500.0       1.0\n";
    DataFixture data({{"KATALOG.DAT", fifteen}, {"conf.dat", conf("49.5, -20.0, 1", "0")}});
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
    DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", conf("49.5, -20.0, 1", "0")}});
    TempDir work;
    RunResult r = run(data, "1\nn\n31,12,2028\nt\nn\n9\n", "2026-12-20", work);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + defaultPrompt(20, 12, 2026) + kDatePrompt +
                         "Creating auxiliary file for  2028\n" + kAnother + "Creating auxiliary file for  2029\n" +
                         kAnother + bundledBanner() + kPrompt + kStop);
    // 1 January 2029 is record 1 of the 2029 file: its chart says so.
    DataFixture one({{"KATALOG.DAT", kSixStars + " AB Cas     2.50000 70.00000 52500.0000  1.0000000\n"},
                     {"conf.dat", conf("49.5, -20.0, 1", "0")}});
    TempDir charts;
    RunResult c = runNocta({.input = "1\nn\n31,12,2028\n\nt\n\nn\n9\n", .dataDir = one.path(),
                            .workDir = charts.path(), .env = {{"NOCTA_TODAY", "2026-12-20"}},
                            .extraArgs = {"--charts", (charts / "out").string()}});
    EXPECT_NE(c.out.find("JD ==>  2462137.5\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(charts / "out" / "night-2029-01-01-1.png"));
    EXPECT_TRUE(std::filesystem::exists(charts / "out" / "night-2028-12-31-1.png"));
}

TEST(NightlyReport, DatesRefusedAndRolledOver) {
    DataFixture data({{"KATALOG.DAT", kNoStars}, {"conf.dat", conf("49.5, -20.0, 1", "0")}});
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
