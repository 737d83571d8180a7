// The star report's sexagesimal lines at the values where a naive split
// shows 60 seconds or loses a minus sign: each value is rounded to its
// field first, carried into minutes, hours and degrees, and a value between
// -1 and 0 keeps its sign.
//
// Expected values: the UT, date and catalogue lines follow from the typed
// moment and the catalogue by the report's layouts (weekdays from the
// civil calendar); the hour angle and the height come from
// tools/reference/star_moment.py (ERFA's IAU 1976 precession and IAU 1982
// sidereal time).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

// bet Per as bundled, and a star on the equator's south side at the end of
// the right ascensions.
const std::string kCatalogue =
    " bet Per    3.13615 40.95567 55528.1050   2.867326 .070\n"
    " tst equ   23.99999 -0.45000 52500.0000  1.0000000 .050\n";

// bet Per at a site and moment: its hour angle (hours) and geometric height
// (degrees), as tools/reference/star_moment.py prints them.
struct StarMoment {
    const char* where;
    double hourAngle, height;
};
const StarMoment kMoments[] = {
    {"49.5 N 20 E, 15.6.2027 22:01:07.46 UT", 13.7831793, 3.5639506},  // 13 46 59.45 h, 3 33 50.22 degrees
    {"33.9 S 18.4 E, 31.12.2095 23:00 UT", 3.6965223, -0.8388967},  // 3 41 47.48 h, -0 50 20.03 degrees
};

std::vector<std::string> reportLines(const std::string& conf, const std::string& answers) {
    std::map<std::string, std::string> files{{"KATALOG.DAT", kCatalogue}};
    if (!conf.empty()) files["conf.dat"] = conf;
    DataFixture data(files);
    TempDir work;
    RunResult r = runNocta({.input = "5\nrep.txt\n" + answers + "\n9\n", .dataDir = data.path(), .workDir = work.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    return linesOf(slurp(work / "rep.txt"));
}

// The value of a (I3,I3,F5.1) field group after a label, with the sign of
// its first field; nothing when a field shows 60.
std::optional<double> fieldsValue(const std::string& line, const std::string& label) {
    if (line.size() != label.size() + 11 || line.compare(0, label.size(), label) != 0) return std::nullopt;
    const std::string whole = line.substr(label.size(), 3), minutes = line.substr(label.size() + 3, 3),
                      seconds = line.substr(label.size() + 6, 5);
    const double m = std::atof(minutes.c_str()), s = std::atof(seconds.c_str());
    if (m >= 60 || s >= 59.95) return std::nullopt;
    const double value = std::fabs(std::atof(whole.c_str())) + m / 60 + s / 3600;
    return whole.find('-') != std::string::npos ? -value : value;
}

TEST(StarReportFields, TimesOfDayCarryIntoTheNextMinuteHourAndDay) {
    struct Case {
        const char* answers;
        const char* julianDate;
        const char* gregorian;
        const char* ut;
    };
    const Case cases[] = {
        {"15,6,2027\n22,1,7.46\nbet Per", " Julian date  ==> 2461572.41745", " Gregorian date ==> 15. 6.2027 Utorok    ",
         " UT  ==> 22 h  1 m  7.46 s"},
        {"31,12,2095\n23,0,0\nbet Per", " Julian date  ==> 2486608.45833", " Gregorian date ==> 31.12.2095 Sobota    ",
         " UT  ==> 23 h  0 m  0.00 s"},
        // The last moment of 2099 rounds to 0 h of 1 January 2100, a Friday.
        {"31,12,2099\n23,59,59.999\nbet Per", " Julian date  ==> 2488069.50000",
         " Gregorian date ==>  1. 1.2100 Piatok    ", " UT  ==>  0 h  0 m  0.00 s"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = reportLines("", c.answers);
        ASSERT_GE(lines.size(), 7u) << c.answers;
        EXPECT_EQ(lines[4], c.julianDate);
        EXPECT_EQ(lines[5], c.gregorian);
        EXPECT_EQ(lines[6], c.ut);
    }
    // 49.5 N 20 E, 15.6.2027 22:01:07.46 UT: the hour angle of bet Per is
    // less than a second below 13 h 47 m.
    std::vector<std::string> lines = reportLines("", cases[0].answers);
    ASSERT_EQ(lines.size(), 23u);
    std::optional<double> ha = fieldsValue(lines[20], " Hour angle  ===> ");
    ASSERT_TRUE(ha) << lines[20];
    EXPECT_NEAR(*ha, kMoments[0].hourAngle, 1.0 / 3600) << kMoments[0].where << ": " << lines[20];
}

TEST(StarReportFields, ValuesBetweenMinusOneAndZeroKeepTheirSign) {
    // 33.9 S 18.4 E, 31.12.2095 23:00 UT: bet Per stands 50' 20" below
    // the horizon.  It culminates 15.1
    // degrees up there, so the site's minimum altitude is 10.
    std::vector<std::string> south = reportLines("-33.9, -18.4, 2\n10\n1\n10\n", "31,12,2095\n23,0,0\nbet Per");
    ASSERT_EQ(south.size(), 23u);
    EXPECT_EQ(south[21].substr(0, 19), " Height ==>  -0 50 ") << south[21];
    std::optional<double> height = fieldsValue(south[21], " Height ==> ");
    ASSERT_TRUE(height) << south[21];
    EXPECT_NEAR(*height, kMoments[1].height, 5.0 / 3600) << kMoments[1].where;
    EXPECT_EQ(south[22], "  The star is below horizon ...");

    // The catalogue's own place: -0.45 degrees, and 23.99999 h, which
    // rounds to 24 h and so to 0 h.
    std::vector<std::string> equator = reportLines("", "51234.6538\ntst equ");
    ASSERT_GE(equator.size(), 14u);
    EXPECT_EQ(equator[12], " Declination   2000 =>  -0 27  0.0");
    EXPECT_EQ(equator[13], " Right ascension 2000 =>   0  0  0.0");
}

}  // namespace
}  // namespace nocta::test
