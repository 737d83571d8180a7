// The built program on command lines: where options may stand, what --help
// tells, the sites and zones a command takes (as its heading names them),
// the usage and data errors with their statuses and messages, the formats
// when nothing is found, and the libraries a run loads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calendar_events.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

const std::map<std::string, std::string> kToday{{"NOCTA_TODAY", "2027-01-12"}};

RunResult command(const DataFixture& data, std::vector<std::string> args,
                  std::map<std::string, std::string> env = kToday) {
    return runNocta({.dataDir = data.path(), .env = std::move(env), .extraArgs = std::move(args)});
}

// The heading's site, its line put together again where the list breaks it.
std::string headingSite(const std::string& out) {
    const std::size_t at = out.find("At the site ");
    if (at == std::string::npos) return "";
    std::string site = out.substr(at + 12, out.find("\nIn the ", at) - at - 12);
    if (const std::size_t broken = site.find(",\n  "); broken != std::string::npos) site.replace(broken, 4, ", ");
    return site;
}

TEST(CommandLine, HelpTellsTheCommandsAndEveryOption) {
    RunResult top = runNocta({.extraArgs = {"--help"}});
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("--data-dir DIR"), std::string::npos);
    for (const char* c : {"\n  minima ", "\n  tonight ", "\n  night ", "\n  star ", "\n  chart ", "\n  convert ",
                          "\n  catalogue "})
        EXPECT_NE(top.out.find(c), std::string::npos) << c;

    RunResult minima = runNocta({.extraArgs = {"minima", "--help"}});
    EXPECT_EQ(minima.status, 0);
    EXPECT_EQ(minima.err, "");
    EXPECT_EQ(minima.out.rfind("Every observable minimum", 0), 0u) << minima.out;
    for (const char* option : {"NAME ...", "--data-dir DIR", "--site NAME", "--lat DEG", "--lon DEG", "--tz ZONE",
                               "--format text|wide|csv|json|ics", "--wide", "--type both|primary|secondary", "--with-duration",
                               "--max-per-star-per-night N", "--explain", "--from DATE", "--to DATE", "--rule whole|mid|partial",
                               "--min-fraction F", "--min-altitude DEG", "--catalogue FILE", "EAST positive",
                               "Exit status"})
        EXPECT_NE(minima.out.find(option), std::string::npos) << option;

    EXPECT_EQ(runNocta({.extraArgs = {"--help", "minima"}}).out, minima.out);

    RunResult tonight = runNocta({.extraArgs = {"tonight", "--help"}});
    EXPECT_EQ(tonight.status, 0);
    EXPECT_NE(tonight.out.find("EAST positive"), std::string::npos);
    EXPECT_EQ(tonight.out.find("--from"), std::string::npos);
}

TEST(CommandLine, TheDataDirectoryBeforeOrAfterTheCommand) {
    DataFixture data;
    const std::string dir = data.path().string();
    // The first run makes the year file and tells so on stderr, as the menu
    // tells it; the others find it made.
    const char* told = "Creating auxiliary file for  2027\n";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data-dir", dir, "minima"}, {"minima", "--data-dir", dir}, {"--data-dir", dir, "minima", "--data-dir", dir}}) {
        RunResult r = runNocta({.env = kToday, .extraArgs = args});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(headingSite(r.out), "conf.dat (49.5000 N 20.0000 E), minimum altitude 20.0 degrees, zone UTC+01:00");
        EXPECT_EQ(r.err, told);
        EXPECT_EQ(r.out.find("Creating"), std::string::npos);
        told = "";
    }
}

TEST(CommandLine, TheSiteAndZoneOfTheOptions) {
    DataFixture data;
    struct Case {
        std::vector<std::string> args;
        const char* site;  // as the heading names it
    };
    const Case cases[] = {
        {{}, "conf.dat (49.5000 N 20.0000 E), minimum altitude 20.0 degrees, zone UTC+01:00"},
        {{"--lat", "35", "--lon", "-111.5"},
         "--lat/--lon (35.0000 N 111.5000 W), minimum altitude 20.0 degrees, zone UTC+01:00"},
        {{"--lat=-33.9", "--lon=18.4", "--tz", "Africa/Johannesburg", "--min-altitude", "30"},
         "--lat/--lon (33.9000 S 18.4000 E), minimum altitude 30.0 degrees, zone Africa/Johannesburg"},
        {{"--site", "flagstaff"}, "Flagstaff (35.2028 N 111.6647 W), minimum altitude 25.0 degrees, zone America/Phoenix"},
        {{"--site", "ONDREJOV", "--tz", "UTC", "--min-altitude", "-5"},
         "Ondrejov (49.9106 N 14.7808 E), minimum altitude -5.0 degrees, zone UTC"},
        {{"--tz", "Europe/Bratislava"}, "conf.dat (49.5000 N 20.0000 E), minimum altitude 20.0 degrees, zone Europe/Bratislava"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"minima"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = command(data, args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(headingSite(r.out), c.site);
    }
}

TEST(CommandLine, TheNightsOfTheHeading) {
    DataFixture data;
    struct Case {
        std::vector<std::string> args;
        const char* nights;
    };
    const Case cases[] = {
        {{"minima"}, "In the night 2027-01-12 "},
        {{"minima", "--from", "tomorrow"}, "In the night 2027-01-13 "},
        {{"minima", "--from", "2027-12-30", "--to", "2028-01-02"}, "In the nights 2027-12-30 to 2028-01-02 "},
        {{"minima", "--to", "2027-01-31"}, "In the nights 2027-01-12 to 2027-01-31 "},
        // NOCTA_TODAY names the evening of `tonight`.
        {{"tonight"}, "In the night 2027-01-12 "},
    };
    for (const Case& c : cases) {
        RunResult r = command(data, c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.nights), std::string::npos) << r.out;
    }
}

TEST(CommandLine, UsageErrorsEndWithTwoAndOneMessage) {
    DataFixture data;
    struct Case {
        std::vector<std::string> args;
        const char* told;  // in the one line on stderr
    };
    const Case cases[] = {
        {{"minima", "--frobnicate"}, "--frobnicate"},
        {{"minima", "--lat", "49"}, "--lat requires --lon"},
        {{"minima", "--lon", "20"}, "--lon requires --lat"},
        {{"minima", "--site", "Ondrejov", "--lat", "49", "--lon", "20"}, "--site excludes --lat"},
        {{"minima", "--lat", "91", "--lon", "20"}, "--lat: \"91\" is no latitude (-90 to 90 degrees)"},
        {{"minima", "--lat", "north", "--lon", "20"}, "\"north\" is no latitude"},
        {{"minima", "--lat", "49", "--lon", "200"}, "--lon: \"200\" is no longitude (-180 to 180 degrees)"},
        {{"minima", "--min-altitude", "95"}, "\"95\" is no altitude"},
        {{"minima", "--from", "2027-02-29"}, "--from 2027-02-29: there is no such date"},
        {{"minima", "--from", "12.1.2027"}, "--from 12.1.2027: a date is YYYY-MM-DD"},
        {{"minima", "--from", "2100-01-01"}, "served for the nights of 1988 to 2099"},
        {{"minima", "--to", "1987-12-31"}, "served for the nights of 1988 to 2099"},
        {{"minima", "--from", "2027-01-05", "--to", "2027-01-04"}, "--to 2027-01-04 is before --from 2027-01-05"},
        {{"minima", "--rule", "most"}, "--rule"},
        {{"minima", "--rule", "partial", "--min-fraction", "0"}, "\"0\" is no fraction 0 < F <= 1"},
        {{"minima", "--rule", "partial", "--min-fraction", "1.5"}, "\"1.5\" is no fraction"},
        {{"minima", "--min-fraction", "0.3"}, "--min-fraction belongs to --rule partial"},
        {{"minima", "--format", "xml"}, "--format"},
        {{"minima", "--tz", "Mars/Olympus_Mons"}, "unknown time zone \"Mars/Olympus_Mons\""},
        {{"minima", "--site", "Lomnicky Stit"}, "unknown site \"Lomnicky Stit\""},
        {{"minima", "--catalogue", "no-such-file"}, "no-such-file"},
        {{"minima", "bet per", "Algol"}, "unknown star \"Algol\": no star of "},
        {{"tonight", "xx  cyg"}, "unknown star \"xx  cyg\""},
        {{"minima", "--charts", "x"}, "--charts"},
        {{"--version", "minima"}, "--version is an option of the menu alone"},
        {{"tonight", "--from", "today"}, "--from"},
        {{"minima", "--data-dir", "/elsewhere"}, "--data-dir is given twice, with two directories"},
    };
    for (const Case& c : cases) {
        RunResult r = command(data, c.args);
        const std::string args = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << args;
        const std::string name = std::find(c.args.begin(), c.args.end(), "tonight") != c.args.end() ? "tonight" : "minima";
        EXPECT_EQ(r.err.rfind("nocta " + name + ": ", 0), 0u) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << "\n" << r.err;
    }
}

TEST(CommandLine, DataErrorsEndWithOneAndNameTheFile) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::vector<std::string> drop;
        std::vector<std::string> args;
        std::string told;  // all of stderr
    };
    const std::string okSite = "latitude = 1\nlongitude = 2\ntime_zone = \"UTC\"\nmin_altitude = 3\n";
    const Case cases[] = {
        {"no sites.toml", {}, {"sites.toml"}, {"--site", "Ondrejov"}, "nocta: sites.toml: not found: --site takes its sites from "},
        {"a slip in sites.toml", {{"sites.toml", "[[site]]\nname = \"A\"\n" + okSite + "longtitude = 3\n"}}, {},
         {"--site", "A"},
         "nocta: sites.toml line 7: unknown key \"longtitude\" (a site holds name, latitude, longitude, time_zone "
         "and min_altitude, and may hold sun_altitude and horizon)\n"},
        {"an unknown zone in sites.toml",
         {{"sites.toml", "[[site]]\nname = \"A\"\nlatitude = 1\nlongitude = 2\ntime_zone = \"Nowhere\"\nmin_altitude = 3\n"}},
         {},
         {"--site", "a"},
         "nocta: sites.toml line 5: unknown time zone \"Nowhere\""},
        {"a word in conf.dat", {{"conf.dat", "49.5, west, 1\n10\n1\n20\n"}}, {}, {}, "nocta: conf.dat line 1: "},
        {"no conf.dat", {}, {"conf.dat"}, {}, "nocta: conf.dat"},
        {"a zone offset of no zone", {{"conf.dat", "49.5, -20.0, 100\n10\n1\n20\n"}}, {}, {},
         "nocta: conf.dat line 1: the zone offset 100 must lie between -24 and 24 hours for zone times\n"},
    };
    for (const Case& c : cases) {
        DataFixture data(c.files, c.drop);
        std::vector<std::string> args = {"minima", "--format", "csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = command(data, args);
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err.rfind(c.told, 0), 0u) << c.what << "\n" << r.err;
    }
    // With --lat/--lon and --tz and --min-altitude nothing is taken from conf.dat.
    DataFixture noConf({}, {"conf.dat"});
    RunResult r = command(noConf, {"minima", "--lat", "1", "--lon", "2", "--tz", "UTC", "--min-altitude", "10"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(CommandLine, EachFormatWhenNothingIsFound) {
    DataFixture data;
    // No star of the bundled catalogue gets 89 degrees up at 49.5 N.
    const std::vector<std::string> none = {"--min-altitude", "89"};
    auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), none.begin(), none.end());
        return args;
    };
    RunResult csv = command(data, with({"minima", "--format", "csv"}));
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out,
              "star,type,cycle,jd_min,hjd_min,utc_min,utc_start,utc_end,zone_min,alt_start,alt_min,alt_end,"
              "moon_alt,moon_illumination,moon_separation,rule_met,inside_fraction,az_start,az_min,az_end\r\n");
    EXPECT_EQ(csv.err, "nocta: no observable minima\n");
    RunResult json = command(data, with({"minima", "--format", "json"}));
    EXPECT_EQ(json.err, "nocta: no observable minima\n");
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::array());
    RunResult ics = command(data, with({"tonight", "--format", "ics"}));
    EXPECT_EQ(ics.status, 0) << ics.err;
    EXPECT_TRUE(calendarEvents(ics.out).empty());
}

TEST(CommandLine, TheCalendarLibraryIsLoadedOnlyForACalendar) {
    DataFixture data;
    struct Case {
        std::vector<std::string> args;
        bool calendar;
    };
    const Case cases[] = {
        {{"--version"}, false},
        {{"minima"}, false},
        {{"minima", "--format", "json", "--tz", "Europe/Bratislava"}, false},
        {{"minima", "--format", "ics"}, true},
    };
    for (const Case& c : cases) {
        TempDir trace;
        std::map<std::string, std::string> env = kToday;
        env["LD_DEBUG"] = "libs";
        env["LD_DEBUG_OUTPUT"] = (trace / "ld").string();
        RunResult r = command(data, c.args, env);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string loaded = loaderTrace(trace);
        ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "no loader trace";
        EXPECT_EQ(loaded.find("libical") != std::string::npos, c.calendar) << ::testing::PrintToString(c.args);
        EXPECT_EQ(loaded.find("libicu") != std::string::npos, c.calendar) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace nocta::test
