// nocta night end to end: the numbers of the menu's nightly report on the
// same dates and sites, the twilight lines its chart draws, the Moon of the
// observing table's nights, the Moon's illuminated fraction against ERFA,
// the text form and the refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <regex>

#include "cli/chart_pages.hpp"
#include "support/transcript.hpp"
#include "utc_moments.hpp"

namespace nocta::test {
namespace {

using nlohmann::json;

// Hours of UT after 0h UT of `date` (YYYY-MM-DD) of an ISO moment
// YYYY-MM-DDTHH:MM:SSZ; nothing for null.
std::optional<double> hoursAfter(const std::string& date, const json& moment) {
    if (moment.is_null()) return std::nullopt;
    const std::string t = moment.get<std::string>();
    EXPECT_EQ(t.size(), 20u) << t;
    EXPECT_EQ(t.back(), 'Z') << t;
    return std::chrono::duration<double, std::ratio<3600>>(utcFromIso(t) - utcFromIso(date + "T00:00:00Z")).count();
}

// The distance of two times of day, minutes.
double minutesApart(double a, double b) { return std::fabs(std::remainder(a - b, 24.0)) * 60.0; }

json night(const DataFixture& data, const std::string& date, std::vector<std::string> options = {}) {
    std::vector<std::string> args = {"night", date, "--format", "json"};
    args.insert(args.end(), options.begin(), options.end());
    RunResult r = runNocta({.dataDir = data.path(), .extraArgs = args});
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

enum class Sun { risesAndSets, neverRises, neverSets };

struct Site {
    const char* what;
    const char* conf;  // conf.dat's first line: latitude, longitude west, zone
    const char* date;
    Sun sun;           // from the declination: published facts of the Sun's path
    bool nauticalNight;
};

const Site kSites[] = {
    {"an ordinary winter night", "49.5, -20.0, 1", "2026-12-20", Sun::risesAndSets, true},
    {"midsummer, no astronomical night", "49.5, -20.0, 1", "2026-06-21", Sun::risesAndSets, true},
    {"polar day", "70.0, -20.0, 1", "2026-06-21", Sun::neverSets, false},
    {"the Sun below the horizon, twilight at noon", "70.0, -20.0, 1", "2026-12-20", Sun::neverRises, true},
    {"polar night", "80.0, -20.0, 1", "2026-12-20", Sun::neverRises, true},
    {"a white night", "58.0, -20.0, 1", "2026-06-21", Sun::risesAndSets, false},
    {"a southern winter", "-33.9, -18.4, 2", "2026-06-21", Sun::risesAndSets, true},
    {"a southern summer", "-33.9, -18.4, 2", "2026-12-20", Sun::risesAndSets, true},
    {"far west, evening after 0h UT", "35.2, 111.7, -7", "2027-03-15", Sun::risesAndSets, true},
    {"far east, morning before 0h UT", "35.7, -139.7, 9", "2027-01-10", Sun::risesAndSets, true},
    {"zone 0", "51.5, 0.1, 0", "2026-03-20", Sun::risesAndSets, true},
};

// The framed report's values, as the menu printed them.
struct Framed {
    double jd = 0, siderealTime = 0;
    std::optional<double> rise, set, nightLength, moonAge;
    double culmination = 0;
    bool neverRises = false, neverSets = false, noNauticalTwilight = false;
};

Framed framedOf(const std::string& out) {
    Framed f;
    std::smatch m;
    auto hm = [&](const char* pattern) -> std::optional<double> {
        if (!std::regex_search(out, m, std::regex(pattern))) return std::nullopt;
        return std::stoi(m[1]) + std::stod(m[2]) / 60.0;
    };
    f.rise = hm(R"(\*  Rise +=> +(\d+) h +([\d.]+) m)");
    f.set = hm(R"(\*  Set +=> +(\d+) h +([\d.]+) m)");
    f.culmination = hm(R"(\*  Culmination =+> +(\d+) h +([\d.]+) m)").value_or(-99);
    f.nightLength = hm(R"(\*  Lenght of the night ==> +(\d+) h +([\d.]+) m)");
    if (std::regex_search(out, m, std::regex(R"(\*  Phase ==> +([\d.]+) days)"))) f.moonAge = std::stod(m[1]);
    if (std::regex_search(out, m, std::regex(R"(\*  Julian date ====> +([\d.]+))"))) f.jd = std::stod(m[1]);
    if (std::regex_search(out, m, std::regex(R"(\*  Sidereal time ==> +(\d+)h +(\d+)m +([\d.]+)s)")))
        f.siderealTime = std::stoi(m[1]) + std::stoi(m[2]) / 60.0 + std::stod(m[3]) / 3600.0;
    f.neverRises = out.find("Sun does not rise") != std::string::npos;
    f.neverSets = out.find("Sun does not set") != std::string::npos;
    f.noNauticalTwilight = out.find("Nautical twilight does not occur ...") != std::string::npos;
    return f;
}

// Half a printed tenth of a minute, and half a second of the ISO times.
constexpr double kShownMinutes = 0.05 + 0.5 / 60 + 1e-6;

TEST(Night, TheNumbersOfTheMenusNightlyReport) {
    for (const Site& s : kSites) {
        SCOPED_TRACE(std::string(s.what) + ", " + s.date);
        DataFixture data(std::map<std::string, std::string>{{"KATALOG.DAT", ""}, {"conf.dat", confDat(s.conf)}});
        RunResult menu = runNocta({.input = "1\n\n\nn\n9\n", .dataDir = data.path(), .env = {{"NOCTA_TODAY", s.date}}});
        ASSERT_EQ(menu.status, 0) << menu.err;
        const Framed f = framedOf(menu.out);
        const int zone = std::stoi(std::string(s.conf).substr(std::string(s.conf).rfind(',') + 1));

        const json n = night(data, s.date);
        EXPECT_EQ(n["date"], s.date);
        EXPECT_EQ(n["jd"].get<double>(), f.jd);
        // ERFA's sidereal time; the report's formula runs about half a
        // second ahead (kMoonAgeAndSiderealTime holds the command's).
        EXPECT_NEAR(n["sidereal_time"].get<double>(), f.siderealTime, 1.0 / 3600);
        // The Sun in zone time, as the report shows it.
        auto zoneTime = [&](const char* key) {
            const std::optional<double> t = hoursAfter(s.date, n[key]);
            return t ? std::optional<double>(*t + zone) : std::nullopt;
        };
        ASSERT_TRUE(zoneTime("sun_culmination"));
        EXPECT_LE(minutesApart(*zoneTime("sun_culmination"), f.culmination), kShownMinutes);
        EXPECT_EQ(f.neverRises, s.sun == Sun::neverRises);
        EXPECT_EQ(f.neverSets, s.sun == Sun::neverSets);
        EXPECT_EQ(n["sunrise"].is_null(), s.sun != Sun::risesAndSets);
        EXPECT_EQ(n["sunset"].is_null(), s.sun != Sun::risesAndSets);
        if (s.sun == Sun::risesAndSets) {
            ASSERT_TRUE(f.rise && f.set);
            EXPECT_LE(minutesApart(*zoneTime("sunrise"), *f.rise), kShownMinutes);
            EXPECT_LE(minutesApart(*zoneTime("sunset"), *f.set), kShownMinutes);
            // The date's rise before its culmination, the set after it.
            EXPECT_LT(*zoneTime("sunrise"), *zoneTime("sun_culmination"));
            EXPECT_GT(*zoneTime("sunset"), *zoneTime("sun_culmination"));
        }
        // The night: the report's length, none where it says there is none.
        EXPECT_EQ(f.noNauticalTwilight, s.sun != Sun::neverSets && !s.nauticalNight);
        EXPECT_EQ(n["night_hours"].is_null(), !s.nauticalNight);
        if (s.nauticalNight && s.sun != Sun::neverSets) {
            ASSERT_TRUE(f.nightLength);
            EXPECT_NEAR(n["night_hours"].get<double>(), *f.nightLength, (0.05 + 0.003) / 60);
            ASSERT_TRUE(f.moonAge);
            // The true age; the report's estimate from right ascensions is
            // up to 1.2 days off it.
            EXPECT_NEAR(n["moon_age"].get<double>(), *f.moonAge, 1.25);
        }
        // Twilights bound the night: dusk in the evening, dawn the next
        // morning, the night's length from the nautical pair.
        for (const char* level : {"civil", "nautical", "astronomical"}) {
            const std::optional<double> dusk = hoursAfter(s.date, n[std::string(level) + "_dusk"]);
            const std::optional<double> dawn = hoursAfter(s.date, n[std::string(level) + "_dawn"]);
            EXPECT_EQ(dusk.has_value(), dawn.has_value()) << level;
            if (!dusk) continue;
            EXPECT_GT(*dusk, *hoursAfter(s.date, n["sun_culmination"])) << level;
            EXPECT_LT(*dawn - *dusk, 24.0) << level;
            if (std::string(level) == "nautical") {
                EXPECT_NEAR(*dawn - *dusk, n["night_hours"].get<double>(), 3.0 / 3600) << level;
            }
        }
        // The dark deepens by the level, at every site.
        if (!n["astronomical_dusk"].is_null() && !n["civil_dusk"].is_null()) {
            EXPECT_LT(*hoursAfter(s.date, n["civil_dusk"]), *hoursAfter(s.date, n["astronomical_dusk"]));
        }
        if (s.date == std::string("2026-06-21") && s.conf == std::string("49.5, -20.0, 1")) {
            EXPECT_TRUE(n["astronomical_dusk"].is_null());  // the Sun only 17 degrees down at midnight
        }
    }
}

TEST(Night, TheTwilightLinesOfTheMenusChart) {
    struct Level {
        const char* dusk;
        const char* dawn;
        int colour;
    };
    // Blue the horizon, green -6, cyan -12, red -18 degrees.
    const Level levels[] = {{"sunset", "sunrise", 1},
                            {"civil_dusk", "civil_dawn", 2},
                            {"nautical_dusk", "nautical_dawn", 3},
                            {"astronomical_dusk", "astronomical_dawn", 4}};
    for (const Site& s : kSites) {
        if (s.sun == Sun::neverSets) continue;
        SCOPED_TRACE(std::string(s.what) + ", " + s.date);
        // The report switch 0: the chart also on dates without a night.
        DataFixture data(std::map<std::string, std::string>{{"KATALOG.DAT", bundledStars(7)}, {"conf.dat", confDat(s.conf, "0")}});
        TempDir charts;
        RunResult menu = runNocta({.input = "1\n\n\nn\n9\n",
                                   .dataDir = data.path(),
                                   .env = {{"NOCTA_TODAY", s.date}},
                                   .extraArgs = {"--charts", charts.path().string()}});
        ASSERT_EQ(menu.status, 0) << menu.err;
        const std::optional<PagePixels> page = readPage(charts / ("night-" + std::string(s.date) + "-1.png"));
        ASSERT_TRUE(page);
        const json n = night(data, s.date);

        // The layout by the frame's right edge: 24 hours from 12h UT, or 14
        // hours from 7 hours before the Sun's lower culmination's hour.
        const bool wholeDay = page->at(621, 300) == 3;
        const int perHour = wholeDay ? 24 : 40;
        const double transit = *hoursAfter(s.date, n["sun_culmination"]);
        const int start = wholeDay ? 12 : static_cast<int>(static_cast<int>(transit + 12.5) - 7.0);
        for (const Level& l : levels) {
            std::vector<int> expected;
            for (const char* key : {l.dusk, l.dawn}) {
                std::optional<double> t = hoursAfter(s.date, n[key]);
                if (!t) continue;
                // A line is its time of day in the window.
                while (*t < start) *t += 24;
                while (*t >= start + 24) *t -= 24;
                const float at = static_cast<float>(perHour) * static_cast<float>(*t) +
                                 static_cast<float>(40 - start * perHour);
                const int x = static_cast<int>(at);
                // A second off at a pixel's edge may fall either side.
                if (std::fabs(at - std::round(at)) < 0.02f && std::round(at) == x + 1) continue;
                if (x >= 40 && x <= 600) expected.push_back(x);
            }
            // The columns of the page drawn in the level's colour from top
            // to bottom (grid dots and curves aside).
            std::vector<int> drawn;
            for (int x = 40; x <= 600; ++x) {
                int pixels = 0;
                for (int y = 66; y < 460; ++y) pixels += page->at(x, y) == l.colour;
                if (pixels > 300) drawn.push_back(x);
            }
            for (int x : expected)
                EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), x) != drawn.end()) << l.dusk << " at column " << x;
            EXPECT_LE(drawn.size(), 2u) << l.dusk;
            if (n[l.dusk].is_null()) {
                EXPECT_TRUE(drawn.empty()) << l.dusk;
            } else {
                // Every dusk of these nights falls inside its chart's window,
                // so a level that has one has a column to check.
                EXPECT_FALSE(expected.empty()) << l.dusk << " leaves no column to check";
            }
        }
    }
}

// The observing table's Moon column: rise, culmination and set in UT,
// rounded to the minute, each only when it falls in the night.
TEST(Night, TheMoonOfTheObservingTablesNights) {
    const std::regex line(
        R"(([ \d]\d)\.([ \d]\d)\.(\d{4}) \w\w \d{5}\.5 ([ \d]\d\.\d)\|[ \d]\d:[ \d]\d-[ \d]\d:[ \d]\d\|)"
        R"(([ \d]\d:[ \d]\d|\*\*:\*\*) ([ \d]\d:[ \d]\d|\*\*:\*\*) ([ \d]\d:[ \d]\d|\*\*:\*\*)\|.*)");
    const struct {
        const char* conf;
        const char* from;
    } cases[] = {{"49.5, -20.0, 1", "2026-12-05"}, {"35.2, 111.7, -7", "2027-03-01"}, {"85.0, -20.0, 1", "2026-12-01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conf);
        // U Cep, circumpolar at all three: a line for every night; the last
        // in polar night, the nights from 12 h to 36 h UT.
        DataFixture data(std::map<std::string, std::string>{{"conf.dat", confDat(c.conf)}});
        TempDir work;
        RunResult table = runNocta({.input = "3\nmoon.txt\n\n\nu cep\n9\n",
                                    .dataDir = data.path(),
                                    .workDir = work.path(),
                                    .env = {{"NOCTA_TODAY", c.from}}});
        ASSERT_EQ(table.status, 0) << table.err;
        std::istringstream in(slurp(work / "moon.txt"));
        int nights = 0;
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (!std::regex_match(text, m, line)) continue;
            ++nights;
            char date[16];
            std::snprintf(date, sizeof date, "%s-%02d-%02d", m.str(3).c_str(), std::stoi(m[2]), std::stoi(m[1]));
            const json n = night(data, date);
            EXPECT_NEAR(n["moon_age"].get<double>(), std::stod(m[4]), 1.25) << date;  // as above
            const char* keys[] = {"moonrise", "moon_culmination", "moonset"};
            for (int k = 0; k < 3; ++k) {
                const std::string shown = m[5 + k];
                const std::optional<double> t = hoursAfter(date, n[keys[k]]);
                EXPECT_EQ(t.has_value(), shown != "**:**") << date << " " << keys[k];
                if (!t || shown == "**:**") continue;
                const double minute = std::stoi(shown.substr(0, 2)) + std::stoi(shown.substr(3)) / 60.0;
                EXPECT_LE(minutesApart(*t, minute), 0.5 + 0.5 / 60 + 1e-6) << date << " " << keys[k];
                // Inside the night it was found in.
                EXPECT_GT(*t, hoursAfter(date, n["nautical_dusk"]).value_or(12.0) - 0.1) << date << " " << keys[k];
                EXPECT_LT(*t, hoursAfter(date, n["nautical_dawn"]).value_or(36.0)) << date << " " << keys[k];
            }
        }
        EXPECT_EQ(nights, 31);
    }
}

// Printed by /usr/bin/python3 tools/reference/moon_illumination.py: ERFA's
// Moon and Sun at the Sun's lower culmination of each date and site.
const struct {
    const char* date;
    double latitude, east, fraction;
} kIllumination[] = {
    {"2026-03-02", 49.5, 20.0, 0.9967},
    {"2026-08-12", 49.5, 20.0, 0.0007},
    {"2026-12-20", 49.5, 20.0, 0.8611},
    {"2027-01-12", 49.5, 20.0, 0.2206},
    {"2027-03-15", 35.2, -111.7, 0.5731},
    {"2026-06-21", -33.9, 18.4, 0.5050},
};

// The Greenwich mean sidereal time at 0h UT of the date, hours, and the
// Moon's age at 0h UT of the next day, days, from astropy
// (tools/reference/moon_age_sidereal.py).
const struct {
    const char* date;
    double siderealTime, moonAge;
} kMoonAgeAndSiderealTime[] = {
    {"1988-01-01", 6.658360, 12.2323},
    {"2000-01-01", 6.664520, 25.0615},
    {"2026-03-02", 10.653312, 13.4992},
    {"2027-01-06", 7.023358, 28.9640},
    {"2027-01-07", 7.089068, 0.1498},
    {"2027-02-05", 8.994653, 29.1498},
    {"2027-01-12", 7.417617, 5.1498},
    {"2050-06-15", 17.565168, 26.1312},
    {"2099-12-30", 6.584458, 19.0339},
};

TEST(Night, SiderealTimeAndMoonAgeAgainstAstropy) {
    DataFixture data;
    for (const auto& c : kMoonAgeAndSiderealTime) {
        const json n = night(data, c.date);
        // Printed to 6 decimals; UT1 is UTC on both sides.
        EXPECT_NEAR(n["sidereal_time"].get<double>(), c.siderealTime, 1.5e-6) << c.date;
        // Printed to 0.01 d; ERFA's Moon against astropy's, some 20 s.
        EXPECT_NEAR(n["moon_age"].get<double>(), c.moonAge, 0.005 + 0.001) << c.date;
    }
}

TEST(Night, TheMoonsIlluminatedFractionAgainstErfa) {
    DataFixture data;
    for (const auto& c : kIllumination) {
        const json n = night(data, c.date, {"--lat", std::to_string(c.latitude), "--lon", std::to_string(c.east)});
        // Rounded to 0.01, and the year file's Moon a few arcminutes off.
        EXPECT_NEAR(n["moon_illumination"].get<double>(), c.fraction, 0.005 + 0.002) << c.date;
    }
}

TEST(Night, TheTextFormInTheZoneAndTheRefusals) {
    DataFixture data;
    RunResult r = runNocta({.dataDir = data.path(),
                            .env = {{"NOCTA_TODAY", "2026-06-20"}},
                            .extraArgs = {"night", "tomorrow", "--site", "Ondrejov"}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 19u) << r.out;
    EXPECT_EQ(lines[0].rfind("Almanac of 2026-06-21 at the site Ondrejov (49.9106 N 14.7808 E), zone Europe/Prague", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1], "date               2026-06-21");
    // Summer time in Prague, and a null shown as "-".
    EXPECT_TRUE(std::regex_match(lines[6], std::regex(R"(sunset             2026-06-21T19:\d\d:\d\dZ  2026-06-21T21:\d\d:\d\d\+02:00)")))
        << lines[6];
    EXPECT_EQ(lines[11], "astronomical_dusk  -");

    // JSON: exactly these keys, in this order.
    RunResult j = runNocta({.dataDir = data.path(), .extraArgs = {"night", "2026-06-21", "--format", "json"}});
    ASSERT_EQ(j.status, 0) << j.err;
    std::vector<std::string> keys;
    const nlohmann::ordered_json night = nlohmann::ordered_json::parse(j.out);
    for (const auto& [key, value] : night.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"date", "jd", "sidereal_time", "sunrise", "sun_culmination", "sunset",
                                              "civil_dusk", "civil_dawn", "nautical_dusk", "nautical_dawn",
                                              "astronomical_dusk", "astronomical_dawn", "night_hours", "moonrise",
                                              "moon_culmination", "moonset", "moon_age", "moon_illumination"}));

    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"night", "2026-02-30"}, "nocta night: DATE 2026-02-30: "},
        {{"night", "1987-12-31"}, "nocta night: DATE 1987-12-31: "},
        {{"night", "20.6.2026"}, "nocta night: DATE 20.6.2026: "},
        {{"night", "--format", "csv"}, "nocta night: --format: "},
        {{"night", "--lat", "95", "--lon", "0"}, "nocta night: --lat: "},
    };
    for (const auto& c : refused) {
        RunResult bad = runNocta({.dataDir = data.path(), .extraArgs = c.args});
        EXPECT_EQ(bad.status, 2) << bad.err;
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind(c.message, 0), 0u) << bad.err;
    }
}

// What each report command's --help tells (the program's --help lists them:
// CommandLine.HelpTellsTheCommandsAndEveryOption).
TEST(Night, StarAndChartTellTheirOptions) {
    const struct {
        std::vector<std::string> args;
        std::vector<const char*> told;
    } commands[] = {
        {{"night", "--help"},
         {"Usage: nocta night [OPTIONS] [DATE]", "--site NAME", "--lat DEG", "--lon DEG", "--tz ZONE", "--data-dir DIR",
          "--format text|json", "night_hours", "moon_illumination", "Exit status"}},
        {{"star", "--help"},
         {"Usage: nocta star [OPTIONS] NAME", "--at MOMENT", "--at-file FILE", "--observed", "--format text|csv|json",
          "--lat DEG", "bjd_tdb", "o_minus_c_days", "heliocentric scale", "Exit status"}},
        {{"chart", "--help"}, {"night", "year"}},
        {{"chart", "night", "--help"}, {"Usage: nocta chart night [OPTIONS] [DATE]", "--out DIR", "--lat DEG", "Exit status"}},
        {{"chart", "year", "--help"}, {"Usage: nocta chart year [OPTIONS] [YEAR]", "--out DIR", "--site NAME", "Exit status"}},
    };
    for (const auto& c : commands) {
        RunResult r = runNocta({.extraArgs = c.args});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        for (const char* t : c.told) EXPECT_NE(r.out.find(t), std::string::npos) << c.args[0] << ": " << t << "\n" << r.out;
    }
}

}  // namespace
}  // namespace nocta::test
