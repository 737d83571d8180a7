// The built program on command lines: where options may stand, what --help
// tells, the sites and zones a command takes (as its heading names them),
// the usage and data errors with their statuses and messages, the formats
// when nothing is found, and the libraries a run loads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "calendar_events.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

// Pins the program's idea of today, so expected headings, year-file messages and zone offsets
// don't depend on the day the tests run. Most tests here build an argument list, run the program
// through command() on a fresh DataFixture, then check exit status, stdout and stderr separately.
// Tests that need further variables copy this map and add to the copy, or pass a whole environment
// of their own.
const std::map<std::string, std::string> kToday{{"NOCTA_TODAY", "2027-01-12"}};

// The env argument replaces kToday and is not merged with it, so a caller passing its own map must
// put NOCTA_TODAY in again or lose the fixed date.
RunResult command(const DataFixture& data, std::vector<std::string> args,
                  std::map<std::string, std::string> env = kToday) {
    return runNocta({.dataDir = data.path(), .env = std::move(env), .extraArgs = std::move(args)});
}

// The heading's site, its line put together again where the list breaks it.
std::string headingSite(const std::string& out) {
    // An output without a heading gives an empty string, so a comparison with an expected site
    // fails plainly instead of substr throwing.
    const std::size_t at = out.find("At the site ");
    if (at == std::string::npos) return "";
    // "At the site " is 12 characters long, hence both 12s: one skips the words, the other takes
    // them off the length. Should "\nIn the " be missing, the length becomes huge and substr stops
    // at the end of the output, so the failure message shows everything that followed.
    std::string site = out.substr(at + 12, out.find("\nIn the ", at) - at - 12);
    // The four characters replaced are the comma, the line break and the two blanks of the
    // continuation line. Only the first break is joined, so a heading broken twice would still
    // hold a line break and not match.
    if (const std::size_t broken = site.find(",\n  "); broken != std::string::npos) site.replace(broken, 4, ", ");
    return site;
}

// Checks chosen phrases of the help and not its whole text, so the wording around them can change
// freely while a lost command or option still fails.
TEST(CommandLine, HelpTellsTheCommandsAndEveryOption) {
    RunResult top = runNocta({.extraArgs = {"--help"}});
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("--data-dir DIR"), std::string::npos);
    // The line break, two blanks and trailing blank tie each name to its entry in the command
    // list; the bare word "night" would also be found inside "tonight" or in running text.
    for (const char* c : {"\n  minima ", "\n  tonight ", "\n  night ", "\n  star ", "\n  chart ", "\n  convert ",
                          "\n  catalogue "})
        EXPECT_NE(top.out.find(c), std::string::npos) << c;

    RunResult minima = runNocta({.extraArgs = {"minima", "--help"}});
    EXPECT_EQ(minima.status, 0);
    EXPECT_EQ(minima.err, "");
    // rfind with position 0 can match only at the very start, so this is a prefix test. The same
    // idiom is used for the error messages further down.
    EXPECT_EQ(minima.out.rfind("Every observable minimum", 0), 0u) << minima.out;
    for (const char* option : {"NAME ...", "--data-dir DIR", "--site NAME", "--lat DEG", "--lon DEG", "--tz ZONE",
                               "--format text|wide|csv|json|ics", "--wide", "--type both|primary|secondary", "--with-duration",
                               "--max-per-star-per-night N", "--explain", "--from DATE", "--to DATE", "--rule whole|mid|partial",
                               "--min-fraction F", "--min-altitude DEG", "--catalogue FILE", "EAST positive",
                               "Exit status"})
        EXPECT_NE(minima.out.find(option), std::string::npos) << option;

    // Help asked for before the command must give that command's text, not the program's general
    // one.
    EXPECT_EQ(runNocta({.extraArgs = {"--help", "minima"}}).out, minima.out);

    RunResult tonight = runNocta({.extraArgs = {"tonight", "--help"}});
    EXPECT_EQ(tonight.status, 0);
    EXPECT_NE(tonight.out.find("EAST positive"), std::string::npos);
    // tonight has no range of nights to choose, so its help must not offer --from; the usage
    // errors below check that the option is refused too.
    EXPECT_EQ(tonight.out.find("--from"), std::string::npos);
}

TEST(CommandLine, TheDataDirectoryBeforeOrAfterTheCommand) {
    DataFixture data;
    const std::string dir = data.path().string();
    // The first run makes the year file and tells so on stderr, as the menu
    // tells it; the others find it made.
    const char* told = "Creating auxiliary file for  2027\n";
    // The order of runs matters only in that the first one makes the year file, whichever argument
    // list that is. The last list names the same directory twice, which is accepted; two different
    // directories are a usage error.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--data-dir", dir, "minima"}, {"minima", "--data-dir", dir}, {"--data-dir", dir, "minima", "--data-dir", dir}}) {
        // The directory goes in through the arguments alone and .dataDir stays unset, since
        // --data-dir itself is what is being tested here.
        RunResult r = runNocta({.env = kToday, .extraArgs = args});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(headingSite(r.out), "conf.dat (49.5000 N 20.0000 E), minimum altitude 20.0 degrees, zone UTC+01:00");
        EXPECT_EQ(r.err, told);
        // The notice belongs on stderr only; on stdout it would mix with the results.
        EXPECT_EQ(r.out.find("Creating"), std::string::npos);
        // From the second run on, stderr must be empty, which shows that the year file made by the
        // first run was found again.
        told = "";
    }
}

TEST(CommandLine, TheSiteAndZoneOfTheOptions) {
    DataFixture data;
    struct Case {
        std::vector<std::string> args;
        const char* site;  // as the heading names it
    };
    // Each case shows which source wins. Options override a named site's own zone and altitude, as
    // the Ondrejov case does with UTC and -5, and whatever isn't given falls back: --lat/--lon
    // alone still have the 20.0 degrees of conf.dat. Longitude is east positive, so -111.5 reads
    // 111.5000 W. Site names match in either case of letters, and negative values are taken both
    // after a blank and after "=".
    const Case cases[] = {
        {{}, "conf.dat (49.5000 N 20.0000 E), minimum altitude 20.0 degrees, zone UTC+01:00"},
        {{"--lat", "35", "--lon", "-111.5"},
         "--lat/--lon (35.0000 N 111.5000 W), minimum altitude 20.0 degrees, zone America/Phoenix, this "
         "computer's zone"},
        {{"--lat=-33.9", "--lon=18.4", "--tz", "Africa/Johannesburg", "--min-altitude", "30"},
         "--lat/--lon (33.9000 S 18.4000 E), minimum altitude 30.0 degrees, zone Africa/Johannesburg"},
        {{"--site", "flagstaff"}, "Flagstaff (35.2028 N 111.6647 W), minimum altitude 25.0 degrees, zone America/Phoenix"},
        {{"--site", "ONDREJOV", "--tz", "UTC", "--min-altitude", "-5"},
         "Ondrejov (49.9106 N 14.7808 E), minimum altitude -5.0 degrees, zone UTC"},
        {{"--tz", "Europe/Bratislava"}, "conf.dat (49.5000 N 20.0000 E), minimum altitude 20.0 degrees, zone Europe/Bratislava"},
    };
    // This computer's zone, for --lat/--lon alone, is TZ's.
    std::map<std::string, std::string> env = kToday;
    // Set for every case, not just the one that needs it, so the others also show that TZ doesn't
    // displace the zone of conf.dat, of a named site or of --tz.
    env["TZ"] = "America/Phoenix";
    for (const Case& c : cases) {
        std::vector<std::string> args = {"minima"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = command(data, args, env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(headingSite(r.out), c.site);
    }
}

// A place given by its coordinates never takes conf.dat's offset (another
// place's): its local times are this computer's zone's, daylight saving
// included, and every command says so.
TEST(CommandLine, CoordinatesAloneTakeThisComputersZone) {
    DataFixture data;
    const std::vector<std::string> boulder = {"--lat", "40.01", "--lon", "-105.27"};
    // Appends the coordinates to any command and sets both the date and TZ. Since args is taken by
    // value, a caller's list is not changed by the insert.
    auto with = [&](std::vector<std::string> args, const std::string& tz, const char* today = "2027-01-12") {
        args.insert(args.end(), boulder.begin(), boulder.end());
        return command(data, args, {{"NOCTA_TODAY", today}, {"TZ", tz}});
    };
    struct Case {
        const char* tz;
        const char* zone;  // as the heading names it
    };
    // The leading colon is a form POSIX allows in TZ, and it must not show in the zone's name. A
    // name the database lacks is no error here: the run goes on in UTC and the heading says why,
    // whereas an unknown zone given to --tz is refused with status 2.
    const Case cases[] = {
        {"America/Denver", "zone America/Denver, this computer's zone"},
        {":America/Denver", "zone America/Denver, this computer's zone"},
        {"Mars/Olympus_Mons", "zone UTC, as TZ=\"Mars/Olympus_Mons\" names no zone of the time-zone database"},
    };
    for (const Case& c : cases) {
        RunResult r = with({"minima", "RZ Cas"}, c.tz);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(headingSite(r.out).find(c.zone), std::string::npos) << c.tz << ": " << r.out;
        RunResult n = with({"night"}, c.tz);
        // night names the zone in its first line, so only the text up to the first line break is
        // searched and a mention further down would not count.
        EXPECT_NE(n.out.substr(0, n.out.find('\n')).find(c.zone), std::string::npos) << n.out;
    }
    // Mountain time, -07:00 in winter and -06:00 in summer.
    for (const auto& [today, offset] : {std::pair{"2027-01-12", "-07:00"}, std::pair{"2027-07-12", "-06:00"}}) {
        // Without --from the range begins today, so --to tomorrow covers two nights.
        RunResult r = with({"minima", "--format", "json", "--to", "tomorrow"}, "America/Denver", today);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto minima = nlohmann::json::parse(r.out);
        // With no minima the loop below would check nothing and still pass.
        ASSERT_FALSE(minima.empty());
        for (const auto& m : minima) EXPECT_TRUE(m["zone_min"].get<std::string>().ends_with(offset)) << m;
        RunResult c = with({"convert", std::string(today) + "T12:00:00", "--format", "json"}, "America/Denver", today);
        // Noon UT is 05:00 at -07:00 and 06:00 at -06:00. offset[2] is the hour digit of the
        // offset, '7' in winter and '6' in summer, so the January case expects
        // 2027-01-12T05:00:00.00-07:00.
        EXPECT_EQ(nlohmann::json::parse(c.out)["zone_time"], std::string(today) + "T" +
                                                                  (offset[2] == '7' ? "05" : "06") + ":00:00.00" +
                                                                  offset)
            << c.out;
    }
    // The zone named: --tz, and for conf.dat's own site its own offset.
    EXPECT_NE(with({"minima", "--tz", "UTC"}, "America/Denver").out.find("zone UTC\n"), std::string::npos);
    // TZ is Denver's here too, yet the site of conf.dat keeps its fixed offset. The line break in
    // the expected text makes sure no "this computer's zone" follows it.
    EXPECT_NE(command(data, {"minima"}, {{"NOCTA_TODAY", "2027-01-12"}, {"TZ", "America/Denver"}})
                  .out.find("zone UTC+01:00\n"),
              std::string::npos);
}

TEST(CommandLine, TheNightsOfTheHeading) {
    DataFixture data;
    struct Case {
        std::vector<std::string> args;
        const char* nights;
    };
    // A single night and a range are worded differently, and the blank after the last date keeps a
    // match from ending inside a longer text. A missing --from means today, so --to 2027-01-31
    // starts at 2027-01-12; the range from 2027-12-30 crosses into the next year.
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
    // The values sit just past a limit or break one rule each: 2027 is no leap year, so 02-29 does
    // not exist; 2100-01-01 and 1987-12-31 are the days next to the served range; a fraction of 0
    // is refused while the rule text allows 1. Options that depend on each other are tried alone
    // and in the wrong company.
    const Case cases[] = {
        {{"minima", "--frobnicate"}, "--frobnicate"},
        {{"minima", "--lat", "49"}, "--lat needs --lon too"},
        {{"minima", "--lon", "20"}, "--lon needs --lat too"},
        {{"minima", "--site", "Ondrejov", "--lat", "49", "--lon", "20"}, "--site and --lat cannot be given together"},
        {{"minima", "--site", "Ondrejov", "--site", "Flagstaff"}, "--site is given more than once: give it once"},
        {{"minima", "--from", "today", "--from", "tomorrow"}, "--from is given more than once"},
        {{"minima", "--tz"}, "--tz needs its value: --tz ZONE"},
        {{"minima", "--format"}, "--format needs its value: --format text|wide|csv|json|ics"},
        {{"minima", "-x"}, "unknown option -x"},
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
        {{"minima", "--format", "xml"}, "--format: \"xml\" is none of text|wide|csv|json|ics"},
        {{"minima", "--tz", "Mars/Olympus_Mons"}, "unknown time zone \"Mars/Olympus_Mons\""},
        {{"minima", "--site", "Lomnicky Stit"}, "unknown site \"Lomnicky Stit\""},
        {{"minima", "--catalogue", "no-such-file"}, "--catalogue: no file \"no-such-file\""},
        // Unquoted words are names of their own; the first tells the fix.
        {{"minima", "RZ", "Cas"}, "unknown star \"RZ\": no star of "},
        {{"minima", "rz", "cas"}, "bears that name; names with blanks must be quoted (\"RZ Cas\")"},
        {{"minima", "bet per", "Algol"}, "unknown star \"Algol\": no star of "},
        {{"tonight", "xx  cyg"}, "unknown star \"xx  cyg\""},
        {{"minima", "--charts", "x"}, "--charts"},
        {{"--version", "minima"}, "--version is an option of the menu alone"},
        {{"tonight", "--from", "today"}, "unknown option --from"},
        {{"minima", "--data-dir", "/elsewhere"}, "--data-dir is given twice, with two directories"},
    };
    for (const Case& c : cases) {
        RunResult r = command(data, c.args);
        const std::string args = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << args;
        // The whole list is searched because the command need not come first: in "--version
        // minima" the message must still begin with "nocta minima: ". Any new case for a third
        // command would need this line extended.
        const std::string name = std::find(c.args.begin(), c.args.end(), "tonight") != c.args.end() ? "tonight" : "minima";
        EXPECT_EQ(r.err.rfind("nocta " + name + ": ", 0), 0u) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << args << "\n" << r.err;
        // One line break means one message on one line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << "\n" << r.err;
        // Never the parser's own words.
        for (const char* raw : {"At Most", "required but received", "not expected", "excludes", "requires", " TEXT ",
                                "not in {", "File does not exist"})
            EXPECT_EQ(r.err.find(raw), std::string::npos) << args << "\n" << r.err;
    }
}

// -h is --help for the program and every command.
TEST(CommandLine, DashHIsHelp) {
    // The empty list stands for the program without a command. The loop variable hides the helper
    // command() inside this loop, so the runs go through runNocta directly, and no data directory
    // is named as help needs none.
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{}, {"minima"}, {"tonight"}, {"night"}, {"star"}, {"convert"},
                                               {"chart", "night"}, {"chart", "year"}, {"catalogue", "check"}}) {
        std::vector<std::string> shortForm = command, longForm = command;
        shortForm.push_back("-h");
        longForm.push_back("--help");
        const RunResult h = runNocta({.extraArgs = shortForm}), help = runNocta({.extraArgs = longForm});
        EXPECT_EQ(h.status, 0) << h.err;
        EXPECT_EQ(h.out, help.out);
        // The program's own help writes the pair with a blank after the comma, the commands' help
        // without one.
        EXPECT_NE(h.out.find(command.empty() ? "-h, --help" : "-h,--help"), std::string::npos) << h.out;
    }
}

// star and chart take another catalogue as minima does; star takes a name's
// words unquoted, as it names one star.
TEST(CommandLine, StarAndChartTakeACatalogueAndStarUnquotedWords) {
    DataFixture data;
    TempDir work;
    const std::string mine = (work / "mine.dat").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any run reads it.
    std::ofstream(mine) << bundledStars(3);
    const std::string third = "U Cep";  // the bundled catalogue's third star
    // Records a failed run and returns a null value, because handing an empty or plain-text output
    // to the parser would throw and hide the program's own message.
    auto json = [&](std::vector<std::string> args) {
        RunResult r = command(data, args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    };
    // The moment is fixed with --at so that the quoted and unquoted runs can be compared as whole
    // documents.
    const auto quoted = json({"star", "RZ Cas", "--at", "61418.3", "--format", "json"});
    EXPECT_EQ(json({"star", "rz", "cas", "--at", "61418.3", "--format", "json"}), quoted);
    EXPECT_EQ(quoted[0]["star"], "RZ Cas");

    EXPECT_EQ(json({"star", third, "--at", "61418.3", "--format", "json", "--catalogue", mine})[0]["star"], third);
    // RZ Cas is in the bundled catalogue but not among its first three stars, so finding it would
    // mean that --catalogue was ignored. The message has to name the file that was searched.
    RunResult unknown = command(data, {"star", "RZ Cas", "--at", "61418.3", "--catalogue", mine});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no star of " + mine), std::string::npos) << unknown.err;

    for (const char* chart : {"night", "year"}) {
        // year takes a year and night a date. chart is a plain C string, so one side is made a
        // std::string; otherwise the comparison would be of pointers.
        const auto pages = json({"chart", chart, chart == std::string("year") ? "2027" : "2027-01-12", "--out",
                                 (work / chart).string(), "--format", "json", "--catalogue", mine});
        // Three stars fill less than one page, so a single page is expected, with the stars in the
        // order of the file.
        ASSERT_EQ(pages.size(), 1u) << chart;
        EXPECT_EQ(pages[0]["stars"].size(), 3u);
        EXPECT_EQ(pages[0]["stars"][2], third);
    }
}

// Status 1 marks a fault in the data files, as against 2 for a fault on the command line. files
// gives contents to put into the data directory, and drop names the files to leave out of it.
TEST(CommandLine, DataErrorsEndWithOneAndNameTheFile) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::vector<std::string> drop;
        std::vector<std::string> args;
        std::string told;  // all of stderr after "nocta: " and the data directory
    };
    const std::string okSite = "latitude = 1\nlongitude = 2\ntime_zone = \"UTC\"\nmin_altitude = 3\n";
    const Case cases[] = {
        {"no sites.toml", {}, {"sites.toml"}, {"--site", "Ondrejov"}, "sites.toml: not found: --site takes its sites from "},
        {"a slip in sites.toml", {{"sites.toml", "[[site]]\nname = \"A\"\n" + okSite + "longtitude = 3\n"}}, {},
         {"--site", "A"},
         "sites.toml line 7: unknown key \"longtitude\" (a site holds name, latitude, longitude, time_zone "
         "and min_altitude, and may hold sun_altitude and horizon)\n"},
        {"an unknown zone in sites.toml",
         {{"sites.toml", "[[site]]\nname = \"A\"\nlatitude = 1\nlongitude = 2\ntime_zone = \"Nowhere\"\nmin_altitude = 3\n"}},
         {},
         {"--site", "a"},
         "sites.toml line 5: unknown time zone \"Nowhere\""},
        {"a word in conf.dat", {{"conf.dat", "49.5, west, 1\n10\n1\n20\n"}}, {}, {}, "conf.dat line 1: "},
        {"no conf.dat", {}, {"conf.dat"}, {}, "conf.dat"},
        {"a zone offset of no zone", {{"conf.dat", "49.5, -20.0, 100\n10\n1\n20\n"}}, {}, {},
         "conf.dat line 1: the zone offset 100 must lie between -24 and 24 hours\n"},
    };
    for (const Case& c : cases) {
        DataFixture data(c.files, c.drop);
        // CSV writes its header even when nothing is found, so an empty stdout below shows that
        // the run stopped before any output began.
        std::vector<std::string> args = {"minima", "--format", "csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = command(data, args);
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        // Joining with "/" puts the directory in front of the file name that told starts with.
        // Only the start of stderr is compared, so a told without a line break may stop early,
        // while one ending in "\n" fixes the message to its end.
        EXPECT_EQ(r.err.rfind("nocta: " + (data.path() / c.told).string(), 0), 0u) << c.what << "\n" << r.err;
    }
    // With --lat/--lon and --tz and --min-altitude nothing is taken from conf.dat.
    DataFixture noConf({}, {"conf.dat"});
    // These four options supply everything conf.dat would, so its absence must not matter; the
    // case "no conf.dat" above, without them, ends with status 1.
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
    // The header row stands even without data rows, and it ends in CR LF.
    EXPECT_EQ(csv.out,
              "star,type,cycle,jd_min,hjd_min,utc_min,utc_start,utc_end,zone_min,alt_start,alt_min,alt_end,"
              "moon_alt,moon_illumination,moon_separation,rule_met,inside_fraction,az_start,az_min,az_end\r\n");
    // The notice goes to stderr, so stdout remains a valid CSV or JSON document for a program
    // reading it. Finding nothing is a success, with status 0.
    EXPECT_EQ(csv.err, "nocta: no observable minima\n");
    RunResult json = command(data, with({"minima", "--format", "json"}));
    EXPECT_EQ(json.err, "nocta: no observable minima\n");
    EXPECT_EQ(json.status, 0);
    // No minima give an empty array, not an empty output, which would not parse.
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
    // The JSON case names a zone on purpose: working with the time-zone database must not bring in
    // the calendar's libraries either.
    const Case cases[] = {
        {{"--version"}, false},
        {{"minima"}, false},
        {{"minima", "--format", "json", "--tz", "Europe/Bratislava"}, false},
        {{"minima", "--format", "ics"}, true},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so that no trace of an earlier run is read as this one's.
        TempDir trace;
        std::map<std::string, std::string> env = kToday;
        // These two variables make the glibc loader log its library searches into files whose
        // names begin with the given path, which also keeps the log out of the program's stderr.
        env["LD_DEBUG"] = "libs";
        env["LD_DEBUG_OUTPUT"] = (trace / "ld").string();
        RunResult r = command(data, c.args, env);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string loaded = loaderTrace(trace);
        // A control: with no trace written, the checks that a library is absent would pass without
        // having tested anything.
        ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "no loader trace";
        // Compared in both directions, so the ics case must load the library and the others must
        // not.
        EXPECT_EQ(loaded.find("libical") != std::string::npos, c.calendar) << ::testing::PrintToString(c.args);
        EXPECT_EQ(loaded.find("libicu") != std::string::npos, c.calendar) << ::testing::PrintToString(c.args);
        // Nor Cairo, which only a plot loads.
        EXPECT_EQ(loaded.find("libcairo"), std::string::npos) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace nocta::test
