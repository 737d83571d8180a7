// nocta convert end to end: the numbers of the menu's date converter on the
// same moments, published dates, the values refused, standard input line by
// line, JSON Lines and zone times.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

RunResult convert(std::vector<std::string> args, std::string input = "") {
    args.insert(args.begin(), "convert");
    return runNocta({.input = std::move(input), .extraArgs = std::move(args)});
}

// The converter's three result lines as one text line of the command:
// "2451234.65380  1999-02-25T03:41:28.32Z  Thursday".
std::vector<std::string> menuConversions(const std::string& out) {
    static const std::regex shown(
        "Julian date     ===> +([0-9.]+)\n"
        "Gregoriansky datum  ===> +([0-9]+)\\. *([0-9]+)\\.([0-9]{4}) (\\w+) *\n"
        "UT cas      ===> +([0-9]+) h +([0-9]+) m +([0-9.]+) s\n");
    std::vector<std::string> found;
    for (auto m = std::sregex_iterator(out.begin(), out.end(), shown); m != std::sregex_iterator(); ++m) {
        char line[96];
        std::snprintf(line, sizeof line, "%s  %s-%02d-%02dT%02d:%02d:%05.2fZ  %s", (*m)[1].str().c_str(),
                      (*m)[4].str().c_str(), std::stoi((*m)[3]), std::stoi((*m)[2]), std::stoi((*m)[6]),
                      std::stoi((*m)[7]), std::stod((*m)[8]), (*m)[5].str().c_str());
        found.push_back(line);
    }
    return found;
}

TEST(Convert, TheNumbersOfTheMenusConverter) {
    struct Case {
        const char* answers;  // to the converter's questions
        const char* value;    // the same moment on the command line
    };
    const Case cases[] = {
        {"51234.6538\n", "51234.6538"},
        {"51234.6538\n", "2451234.6538"},
        {"51544.5\n", "51544.5"},                       // 0 h exactly
        {"51544.99999\n", "2451544.99999"},
        {"60000.12345\n", "60000.12345"},
        {"16480.5\n", "16480.5"},                        // the first moment
        {"88128.49999\n", "2488128.49999"},              // and nearly the last
        {"12,12,2001\n0,0,0\n", "2001-12-12"},
        {"5,2,2001\n22,15,30.5\n", "2001-02-05T22:15:30.5"},
        {"5,2,2001\n22,15,30.5\n", "2001-02-05 22:15:30.5Z"},
        {"29,2,2000\n12,0,0\n", "2000-02-29T12:00"},
        {"5,2,2001\n22,15,59.996\n", "2001-02-05T22:15:59.996"},  // 60.00 s is a minute more
        {"1,1,2000\n23,59,59.999\n", "2000-01-01T23:59:59.999"},  // ... and a day more
        {"12,12,2001\n24,0,0\n", "2001-12-12T24:00"},
        {"31,12,2016\n23,59,60\n", "2016-12-31T23:59:60Z"},       // a leap second
        {"28,2,2100\n23,59,59.99\n", "2100-02-28T23:59:59.99"},
        {"1,1,1904\n0,0,0.01\n", "1904-01-01T00:00:00.01"},
    };
    std::string answers = "6\n", values;
    std::vector<std::string> args;
    for (const Case& c : cases) {
        answers += c.answers;
        args.push_back(c.value);
    }
    DataFixture data;
    RunResult menu = runNocta({.input = answers + "\n7\n", .dataDir = data.path()});
    ASSERT_EQ(menu.status, 0) << menu.err;
    const std::vector<std::string> expected = menuConversions(menu.out);
    ASSERT_EQ(expected.size(), std::size(cases)) << menu.out;

    RunResult r = convert(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << cases[i].value;
}

// Dates of the almanacs: J2000.0, the Unix epoch, the calendar's first and
// last days, and the converter's own examples.
TEST(Convert, PublishedDates) {
    struct Case {
        const char* value;
        const char* line;
    };
    const Case cases[] = {
        {"2000-01-01T12:00:00Z", "2451545.00000  2000-01-01T12:00:00.00Z  Saturday"},
        {"2451545.0", "2451545.00000  2000-01-01T12:00:00.00Z  Saturday"},
        {"1970-01-01", "2440587.50000  1970-01-01T00:00:00.00Z  Thursday"},
        {"1904-01-01", "2416480.50000  1904-01-01T00:00:00.00Z  Friday"},
        {"2100-02-28", "2488127.50000  2100-02-28T00:00:00.00Z  Sunday"},
        {"1999-02-25T03:41:28.32", "2451234.65380  1999-02-25T03:41:28.32Z  Thursday"},
        {"51234.6538", "2451234.65380  1999-02-25T03:41:28.32Z  Thursday"},
        {"2001-12-12", "2452255.50000  2001-12-12T00:00:00.00Z  Wednesday"},
        {"2001-12-12t22:15:30.5z", "2452256.42744  2001-12-12T22:15:30.50Z  Wednesday"},
    };
    for (const Case& c : cases) {
        RunResult r = convert({c.value});
        EXPECT_EQ(r.status, 0) << c.value << ": " << r.err;
        EXPECT_EQ(r.out, std::string(c.line) + "\n") << c.value;
    }
}

TEST(Convert, AValueThatIsNoMomentIsAUsageErrorNamingIt) {
    const char* const bad[] = {
        "51234,6538", "abc", "", "-51234.5", "51234.5.5", "5e4", "2001-02-30", "2001-13-01", "2001-2-3",
        "2100-02-29", "2001-12-12T25:00", "2001-12-12T12:60", "2001-12-12T24:00:01", "2001-12-12T12:00:61",
        "2000-01-01T24:30", "2000-01-01T00:60",
        "2001-12-12T12", "2001-12-12T12:00:0", "2001-12-12T22:15+01:00", "2001-12-12T22:15:30-05:00",
        "1903-12-31", "2100-03-01", "16480.49999", "2488128.5", "2100-02-28T23:59:59.996", "12,12,2001",
    };
    for (const char* value : bad) {
        // Nothing is written when one value of several is bad.
        RunResult r = convert({"51234.6538", value});
        EXPECT_EQ(r.status, 2) << value;
        EXPECT_EQ(r.out, "") << value;
        EXPECT_EQ(r.err.rfind("nocta convert: \"" + std::string(value) + "\" ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_NE(convert({"2001-12-12T22:15+01:00"}).err.find("times are UT"), std::string::npos);
    EXPECT_NE(convert({"1903-12-31"}).err.find("from 1904-01-01 (JD 2416480.5) up to, not including, 2100-03-01"),
              std::string::npos);
}

TEST(Convert, StandardInputLineByLine) {
    // A bad line is told with its number and the others go on; blank lines
    // and DOS line ends pass.
    RunResult r = convert({}, "51234.6538\r\nno date\n\n  2001-12-12  \n1903-12-31\n2451545");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out,
              "2451234.65380  1999-02-25T03:41:28.32Z  Thursday\n"
              "2452255.50000  2001-12-12T00:00:00.00Z  Wednesday\n"
              "2451545.00000  2000-01-01T12:00:00.00Z  Saturday\n");
    const std::vector<std::string> told = linesOf(r.err);
    ASSERT_EQ(told.size(), 2u) << r.err;
    EXPECT_EQ(told[0].rfind("nocta convert: standard input line 2: \"no date\" is no moment", 0), 0u) << told[0];
    EXPECT_EQ(told[1].rfind("nocta convert: standard input line 5: \"1903-12-31\" lies outside", 0), 0u) << told[1];

    // What a line holds is told safely: control characters escaped, a long
    // line cut.
    RunResult odd = convert({}, "51234\x01" "6538\n" + std::string(5000, '7') + "\n");
    EXPECT_EQ(odd.status, 2);
    const std::vector<std::string> oddTold = linesOf(odd.err);
    ASSERT_EQ(oddTold.size(), 2u) << odd.err;
    EXPECT_EQ(oddTold[0].rfind("nocta convert: standard input line 1: \"51234\\x016538\" is no moment", 0), 0u)
        << oddTold[0];
    EXPECT_EQ(oddTold[1].rfind("nocta convert: standard input line 2: \"" + std::string(60, '7') + "...\" ", 0), 0u)
        << oddTold[1];

    RunResult good = convert({"--format", "json"}, "51234.6538\n2001-12-12\n");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(linesOf(good.out).size(), 2u);
    EXPECT_EQ(convert({}, "").out, "");
}

TEST(Convert, JsonLinesAndZoneTimes) {
    struct Case {
        std::vector<std::string> args;
        const char* value;
        const char* zoneTime;  // nullptr: no zone asked
    };
    const Case cases[] = {
        {{}, "51234.6538", nullptr},
        {{"--tz", "Europe/Bratislava"}, "51234.6538", "1999-02-25T04:41:28.32+01:00"},
        {{"--tz", "Europe/Bratislava"}, "2001-07-01T22:30:00.5", "2001-07-02T00:30:00.50+02:00"},
        {{"--tz", "America/New_York"}, "2001-12-12T02:00", "2001-12-11T21:00:00.00-05:00"},
        {{"--tz", "Asia/Kathmandu"}, "2001-12-12T23:59:59.999", "2001-12-13T05:45:00.00+05:45"},
        {{"--tz", "UTC"}, "2001-12-12", "2001-12-12T00:00:00.00+00:00"},
        // Daylight saving begins at 01:00:00Z: the last half second before it
        // is still winter time, and the change itself summer time.
        {{"--tz", "Europe/Bratislava"}, "2027-03-28T00:59:59.50Z", "2027-03-28T01:59:59.50+01:00"},
        {{"--tz", "Europe/Bratislava"}, "2027-03-28T00:59:59.99Z", "2027-03-28T01:59:59.99+01:00"},
        {{"--tz", "Europe/Bratislava"}, "2027-03-28T01:00:00Z", "2027-03-28T03:00:00.00+02:00"},
        {{"--tz", "Europe/Bratislava"}, "2027-10-31T00:59:59.50Z", "2027-10-31T02:59:59.50+02:00"},
    };
    // --tz alone reads no data: the data directory named is never made.
    TempDir home;
    const std::string nowhere = (home / "not-made").string();
    for (const Case& c : cases) {
        std::vector<std::string> args = {"convert", "--format", "json", c.value};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runNocta({.env = {{"NOCTA_DATA", nowhere}}, .extraArgs = args});
        ASSERT_EQ(r.status, 0) << c.value << ": " << r.err;
        ASSERT_EQ(linesOf(r.out).size(), 1u) << r.out;
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
        std::vector<std::string> keys;
        for (const auto& item : j.items()) keys.push_back(item.key());
        std::vector<std::string> expectedKeys = {"input", "jd", "utc", "weekday"};
        if (c.zoneTime) expectedKeys.push_back("zone_time");
        EXPECT_EQ(keys, expectedKeys) << r.out;
        EXPECT_EQ(j["input"], c.value);
        EXPECT_TRUE(j["jd"].is_number()) << r.out;
        if (c.zoneTime) {
            EXPECT_EQ(j["zone_time"], c.zoneTime) << c.value;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    const nlohmann::json j = nlohmann::json::parse(convert({"--format", "json", "51234.6538"}).out);
    EXPECT_EQ(j["jd"].get<double>(), 2451234.6538);
    EXPECT_EQ(j["utc"], "1999-02-25T03:41:28.32Z");
    EXPECT_EQ(j["weekday"], "Thursday");

    // The site's zone: this computer's (TZ) for --lat/--lon, or the zone of
    // a named site.
    DataFixture data;
    RunResult conf = runNocta({.dataDir = data.path(),
                               .env = {{"TZ", "Asia/Kolkata"}},
                               .extraArgs = {"convert", "2001-12-12", "--lat", "1", "--lon", "2"}});
    EXPECT_EQ(conf.out, "2452255.50000  2001-12-12T00:00:00.00Z  Wednesday  2001-12-12T05:30:00.00+05:30\n") << conf.err;
    RunResult site = runNocta({.dataDir = data.path(), .extraArgs = {"convert", "2001-07-01", "--site", "flagstaff"}});
    EXPECT_EQ(site.out, "2452091.50000  2001-07-01T00:00:00.00Z  Sunday  2001-06-30T17:00:00.00-07:00\n") << site.err;
}

}  // namespace
}  // namespace nocta::test
