// nocta star end to end: the star observation report's values on the same
// moments (the menu's report files), BJD_TDB against astropy, the cycle,
// phase and O - C of a hand-made ephemeris, names, moments and files of
// moments, the forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <regex>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

using nlohmann::json;

// The bundled catalogue with a star that never gets 20 degrees up at 49.5 N
// and one without an ephemeris.
std::string catalogue() {
    return slurp(std::filesystem::path(NOCTA_SOURCE_DATA) / "KATALOG.DAT") +
           " Southern  18.00000-70.00000 55000.0000  0.5000000 .050\n"
           " No Ephem  10.00000 70.00000                          \n";
}

RunResult star(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.begin(), "star");
    return runNocta({.dataDir = data.path(), .extraArgs = std::move(args)});
}

json starJson(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    RunResult r = star(data, std::move(args));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.status == 0 ? json::parse(r.out) : json::array();
}

// A sexagesimal field (I3,I3,F5.1) of the report: "-0 30 15.2" is -0.504.
double sexagesimal(const std::string& whole, const std::string& minutes, const std::string& seconds) {
    const double magnitude = std::abs(std::stoi(whole)) + std::stoi(minutes) / 60.0 + std::stod(seconds) / 3600.0;
    return whole.find('-') != std::string::npos ? -magnitude : magnitude;
}

// What a report file of choice 5 gives.
struct Report {
    std::optional<double> jd, raDate, decDate, hjd, lightTime, velocity, hourAngle, height, airmass;
    std::optional<std::string> cycle;  // as printed, asterisks for none
    bool belowHorizon = false;
};

Report reportOf(const std::string& file) {
    Report r;
    std::smatch m;
    auto number = [&](const char* label) -> std::optional<double> {
        if (!std::regex_search(file, m, std::regex(std::string(label) + R"( +(-?[\d.]+))"))) return std::nullopt;
        return std::stod(m[1]);
    };
    auto angle = [&](const char* label) -> std::optional<double> {
        if (!std::regex_search(file, m, std::regex(std::string(label) + R"( +(-?\d+) +(\d+) +([\d.]+))")))
            return std::nullopt;
        return sexagesimal(m[1], m[2], m[3]);
    };
    r.jd = number(R"(Julian date  ==>)");
    r.decDate = angle(R"(Declination   date =>)");
    r.raDate = angle(R"(Right ascension date =>)");
    r.hjd = number(R"(JD_hel      ===>)");
    r.lightTime = number(R"(Hel\. cor\.  ===>)");
    if (std::regex_search(file, m, std::regex(R"(Hel\. cor\.  ===> +(-?[\d.]+) \[km/s\])"))) r.velocity = std::stod(m[1]);
    r.hourAngle = angle(R"(Hour angle  ===>)");
    r.height = angle(R"(Height ==>)");
    r.airmass = number(R"(Airmass   ===>)");
    if (std::regex_search(file, m, std::regex(R"(Geocentric epoch ===> +(\S+))"))) r.cycle = m[1];
    r.belowHorizon = file.find(" The star is below horizon ...") != std::string::npos;
    return r;
}

TEST(Star, TheValuesOfTheMenusStarReport) {
    struct Case {
        const char* name;     // as the menu's question takes it (9 characters, lower case)
        const char* answers;  // the date question's answers
        const char* moment;   // the same moment for --at
    };
    const struct {
        const char* conf;  // conf.dat's first line
        std::vector<std::string> site;  // the same site as options (none: conf.dat)
        std::vector<Case> cases;
    } sites[] = {
        {"49.5, -20.0, 1",
         {},
         {{"bet per", "12,1,2027\n22,0,0\n", "2027-01-12T22:00:00"},
          {"bet per", "61418.5\n", "61418.5"},
          {"rz cas", "21,6,2026\n0,0,0\n", "2026-06-21"},
          {"ar lac", "61230.45833\n", "2461230.45833"},       // east of the meridian, hour angle 21 h
          {"v502 oph", "5,2,2001\n19,30,0\n", "2001-02-05T19:30:00Z"},
          {"southern", "61418.5\n", "61418.5"},              // never high enough: coordinates only
          {"no ephem", "61418.5\n", "61418.5"},
          {"u peg", "31,12,2099\n23,59,59.99\n", "2099-12-31T23:59:59.99"}}},
        {"49.1894, -20.2344, 1",
         {"--lat", "49.1894", "--lon", "20.2344"},
         {{"y cam", "1,1,1988\n3,15,0\n", "1988-01-01T03:15"}, {"bet lyr", "55000.12345\n", "55000.12345"}}},
        {"-33.9, -18.4, 2",
         {"--lat", "-33.9", "--lon", "18.4"},
         {{"v566 oph", "21,6,2026\n22,30,0\n", "2026-06-21T22:30"},
          {"u oph", "61212.9\n", "61212.9"}}},  // below the horizon
        {"35.2, 111.7, -7", {}, {{"w uma", "15,3,2027\n5,0,0\n", "2027-03-15T05:00"}}},
    };
    for (const auto& s : sites) {
        SCOPED_TRACE(s.conf);
        DataFixture data({{"KATALOG.DAT", catalogue()}, {"conf.dat", confDat(s.conf)}});
        TempDir work;
        std::string input;
        for (std::size_t i = 0; i < s.cases.size(); ++i)
            input += "5\nr" + std::to_string(i) + ".txt\n" + s.cases[i].answers + s.cases[i].name + "\n";
        RunResult menu = runNocta({.input = input + "9\n", .dataDir = data.path(), .workDir = work.path()});
        ASSERT_EQ(menu.status, 0) << menu.err;

        for (std::size_t i = 0; i < s.cases.size(); ++i) {
            const Case& c = s.cases[i];
            SCOPED_TRACE(std::string(c.name) + " at " + c.moment);
            const Report report = reportOf(slurp(work / ("r" + std::to_string(i) + ".txt")));
            std::vector<std::string> args = {c.name, "--at", c.moment};
            args.insert(args.end(), s.site.begin(), s.site.end());
            const json all = starJson(data, args);
            ASSERT_EQ(all.size(), 1u);
            const json& v = all[0];
            ASSERT_EQ(v.size(), 13u);

            // To the report's printed digits, and half a unit more of ours.
            auto near = [&](const char* key, const std::optional<double>& printed, double half) {
                ASSERT_TRUE(printed) << key;
                ASSERT_TRUE(v[key].is_number()) << key;
                EXPECT_NEAR(v[key].get<double>(), *printed, half) << key;
            };
            const double day5 = 0.5e-5 + 0.5e-7 + 1e-9, second = (0.05 + 0.002) / 3600;
            near("jd", report.jd, day5);
            near("ra_date_hours", report.raDate, second);
            near("dec_date_degrees", report.decDate, second);
            // Every value, also where the report stops at the coordinates.
            for (const char* key : {"hjd", "heliocentric_correction_days", "rv_correction_kms", "hour_angle_hours",
                                    "altitude_degrees", "bjd_tdb"})
                EXPECT_TRUE(v[key].is_number()) << key;
            if (!report.hjd) {
                EXPECT_EQ(std::string(c.name), "southern");
                EXPECT_LT(v["altitude_degrees"].get<double>(), 20.0);
                continue;
            }
            // The report's light time and velocity are the Earth-Moon
            // barycentre's, ours the Earth's: 0.07 s and 17 m/s apart at most.
            const double barycentreDays = 0.07 / 86400;
            near("hjd", report.hjd, day5 + barycentreDays);
            near("heliocentric_correction_days", report.lightTime, day5 + barycentreDays);
            near("rv_correction_kms", report.velocity, 0.017 + 1e-5);
            near("hour_angle_hours", report.hourAngle, second);
            near("altitude_degrees", report.height, second);
            EXPECT_EQ(report.belowHorizon, !report.airmass);
            if (report.airmass) {
                near("airmass", report.airmass, 1e-9);
            } else {
                EXPECT_TRUE(v["airmass"].is_null());
                EXPECT_LE(v["altitude_degrees"].get<double>(), 0.0);
            }
            // The report's cycle is the whole part of ours.
            ASSERT_TRUE(report.cycle);
            if (*report.cycle == "********") {
                EXPECT_TRUE(v["cycle"].is_null());
                EXPECT_TRUE(v["phase"].is_null());
            } else {
                EXPECT_EQ(std::floor(v["cycle"].get<double>()), std::stod(*report.cycle));
                EXPECT_NEAR(v["phase"].get<double>(), v["cycle"].get<double>() - std::stod(*report.cycle), 1e-6);
            }
        }
    }
}

// Printed by /usr/bin/python3 tools/reference/star_bjd.py: astropy's BJD_TDB
// of bundled stars at sites of both hemispheres and longitudes, a second
// before and after a leap second, the first and last years served.
const struct {
    const char* star;
    const char* moment;
    double latitude, east;
    double bjdTdb;
} kBarycentric[] = {
    {"bet Per", "2027-01-12T22:00:00", 49.5, 20.0, 2461418.42038609},
    {"RZ Cas", "2026-06-21T00:00:00", 49.1894, 20.2344, 2461212.49731432},
    {"V502 Oph", "1999-06-15T03:30:00", 35.2028, -111.6647, 2451344.65183350},
    {"AR Lac", "2016-12-31T23:59:59.5", 49.9106, 14.7808, 2457754.50007567},
    {"U Peg", "2017-01-01T00:00:00.5", 49.9106, 14.7808, 2457754.50039681},
    {"Y Cam", "2099-12-31T12:00:00", -32.3783, 20.8107, 2488069.00417350},
    {"W UMa", "1988-01-01T00:00:00", 0.0, 0.0, 2447161.50457866},
    {"u Her", "2050-07-04T21:15:30.25", -20.0, 150.0, 2469992.38946519},
};

TEST(Star, BjdTdbAgainstAstropy) {
    DataFixture data;
    for (const auto& c : kBarycentric) {
        char lat[32], lon[32];
        std::snprintf(lat, sizeof lat, "%.4f", c.latitude);
        std::snprintf(lon, sizeof lon, "%.4f", c.east);
        const json v = starJson(data, {c.star, "--at", c.moment, "--lat", lat, "--lon", lon});
        ASSERT_EQ(v.size(), 1u) << c.star;
        // Rounded to 1e-7 day (4.3 ms), within 0.1 ms of astropy before.
        EXPECT_NEAR((v[0]["bjd_tdb"].get<double>() - c.bjdTdb) * 86400.0, 0.0, 0.0044) << c.star << " " << c.moment;
        // About a minute after the HJD: TT - UTC, and the barycentre off
        // the Sun's centre by seconds.
        const double later = (v[0]["bjd_tdb"].get<double>() - v[0]["hjd"].get<double>()) * 86400.0;
        EXPECT_GT(later, 55.0) << c.star;
        EXPECT_LT(later, 75.0) << c.star;
    }
}

// A hand-made ephemeris: a primary minimum at HJD 2460000.0, period 1 day.
// A moment of UT d days after the epoch lies d + hc days after it on the
// heliocentric scale, hc the light time the command gives with it.
TEST(Star, CyclePhaseAndOMinusCOfAHandMadeEphemeris) {
    DataFixture data(std::map<std::string, std::string>{{"KATALOG.DAT", " Test EB    3.00000 40.00000 60000.0000  1.0000000 .050\n"}});
    const struct {
        double after;   // days of UT after the epoch
        double cycle;   // without the light time
        double oc;      // O - C without the light time: from the nearest minimum
    } cases[] = {
        {100.0, 100.0, 0.0},          // on a primary minimum
        {100.01, 100.01, 0.01},        // 14.4 minutes late
        {99.98, 99.98, -0.02},         // early
        {100.5, 100.5, 0.0},           // on a secondary
        {100.53, 100.53, 0.03},        // late for the secondary
        {100.3, 100.3, -0.2},          // nearer the secondary
        {100.2, 100.2, 0.2},           // nearer the primary
        {-30.1, -30.1, -0.1},          // before the epoch: cycle -31, phase 0.9
    };
    std::vector<std::string> args = {"test eb", "--observed"};
    for (const auto& c : cases) {
        char moment[32];
        std::snprintf(moment, sizeof moment, "%.5f", 2460000.0 + c.after);
        args.insert(args.end(), {"--at", moment});
    }
    const json v = starJson(data, args);
    ASSERT_EQ(v.size(), std::size(cases));
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(cases[i].after);
        ASSERT_EQ(v[i].size(), 14u);
        const double hc = v[i]["heliocentric_correction_days"].get<double>();
        EXPECT_LT(std::abs(hc), 0.006);  // at most 8.3 minutes of light time
        EXPECT_NEAR(v[i]["o_minus_c_days"].get<double>(), cases[i].oc + hc, 1.5e-7);
        EXPECT_NEAR(v[i]["cycle"].get<double>(), cases[i].cycle + hc, 1.5e-6);
        const double phase = cases[i].cycle + hc - std::floor(cases[i].cycle + hc);
        EXPECT_NEAR(v[i]["phase"].get<double>(), phase, 1.5e-6);
        EXPECT_NEAR(v[i]["hjd"].get<double>(), 2460000.0 + cases[i].after + hc, 1.5e-7);
    }
}

TEST(Star, NamesMomentsFilesAndForms) {
    DataFixture data({{"KATALOG.DAT", catalogue()}});
    TempDir work;
    // Names as minima takes them; the same moment written three ways.
    const json a = starJson(data, {"BET  PER", "--at", "2027-01-12T22:00:00Z", "--at", "61418.41667"});
    const json b = starJson(data, {" bet per ", "--at", "2461418.41667"});
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0]["star"], "bet Per");
    EXPECT_EQ(a[1], b[0]);
    EXPECT_NEAR(a[0]["jd"].get<double>(), 2461418.4166667, 1e-9);
    // A star without an ephemeris.
    const json none = starJson(data, {"no ephem", "--at", "61418.5", "--observed"});
    ASSERT_EQ(none.size(), 1u);
    for (const char* key : {"cycle", "phase", "o_minus_c_days"}) EXPECT_TRUE(none[0][key].is_null()) << key;

    // A file of moments: comments and blank lines passed over.
    std::ofstream(work / "moments.txt") << "# observed\n61418.41667\n\n  2027-01-12T22:00:00Z \r\n";
    const json fromFile = starJson(data, {"bet per", "--at-file", (work / "moments.txt").string()});
    ASSERT_EQ(fromFile.size(), 2u);
    EXPECT_EQ(fromFile[0], a[1]);
    EXPECT_EQ(fromFile[1], a[0]);

    // CSV and text hold the same values.
    RunResult csv = star(data, {"bet per", "--at", "61418.41667", "--format", "csv"});
    ASSERT_EQ(csv.status, 0);
    const std::vector<std::string> rows = linesOf(csv.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              "star,jd,hjd,heliocentric_correction_days,rv_correction_kms,ra_date_hours,dec_date_degrees,"
              "hour_angle_hours,altitude_degrees,airmass,cycle,phase,bjd_tdb\r");
    EXPECT_EQ(rows[1].rfind("bet Per,2461418.4166700,", 0), 0u) << rows[1];
    RunResult text = star(data, {"bet per", "--at", "61418.41667", "--tz", "Europe/Bratislava"});
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("\n2027-01-12T22:00:00.29Z  2027-01-12T23:00:00.29+01:00\njd "), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\nhjd                           " + a[1]["hjd"].dump() + "\n"), std::string::npos)
        << text.out;

    std::ofstream(work / "bad.txt") << "61418.5\n12,1,2027\n1987-06-01\n";
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"xx cyg", "--at", "61418.5"}, "nocta star: unknown star \"xx cyg\": "},
        {{"bet per"}, "nocta star: give the moments: --at MOMENT or --at-file FILE"},
        {{"--at", "61418.5"}, "nocta star: NAME is required"},
        {{"bet per", "--at", "61418.5", "--observed=maybe"}, "nocta star: --observed takes no value such as \"maybe\""},
        {{"bet per", "--at"}, "nocta star: --at needs its value: --at MOMENT"},
        {{"bet per", "--at", "61418,5"}, "nocta star: \"61418,5\" is no moment: "},
        {{"bet per", "--at", "1987-12-31T23:00"}, "nocta star: \"1987-12-31T23:00\" lies outside 1988-2099"},
        {{"bet per", "--at", "2100-01-01"}, "nocta star: \"2100-01-01\" lies outside 1988-2099"},
        {{"bet per", "--at-file", (work / "bad.txt").string()},
         "nocta star: " },
        {{"bet per", "--at", "61418.5", "--at-file", (work / "moments.txt").string()}, "nocta star: --at"},
        {{"bet per", "--at-file", (work / "missing.txt").string()}, "nocta star: --at-file \""},
    };
    for (const auto& c : refused) {
        RunResult r = star(data, c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    }
    // Each bad line of a file is told with its number.
    RunResult bad = star(data, {"bet per", "--at-file", (work / "bad.txt").string()});
    EXPECT_NE(bad.err.find("bad.txt line 2: \"12,1,2027\" is no moment"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("bad.txt line 3: \"1987-06-01\" lies outside 1988-2099"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("2 lines of --at-file"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace nocta::test
