// nocta --site NAME: the menu's reports at a site of sites.toml are the
// reports of a conf.dat holding that site's numbers, the zone as the whole
// hours in force today.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

// The nightly report with its charts, then a star report into r.txt.
const std::string kSession = "1\n\n\n" + std::string(6, '\n') + "n\n" + "5\nr.txt\n12,1,2027\n22,0,0\nrz cas\n" + "9\n";

struct Session {
    RunResult run;
    std::string report;                 // r.txt
    std::vector<std::string> pages;     // the chart pages, bytes, by name
};

Session session(const DataFixture& data, const std::string& today, std::vector<std::string> args) {
    TempDir work, charts;
    args.insert(args.end(), {"--charts", charts.path().string()});
    Session s{runNocta({.input = kSession,
                        .dataDir = data.path(),
                        .workDir = work.path(),
                        .env = {{"NOCTA_TODAY", today}},
                        .extraArgs = args}),
              {},
              {}};
    if (fs::exists(work / "r.txt")) s.report = slurp(work / "r.txt");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(charts.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) s.pages.push_back(f.filename().string() + "\n" + slurp(f));
    return s;
}

TEST(MenuSite, TheReportsOfANamedSiteAreThoseOfItsNumbersInConfDat) {
    const struct {
        const char* site;
        const char* today;
        const char* conf;  // the same site as conf.dat holds it: west positive, whole hours
    } cases[] = {
        {"Ondrejov", "2027-07-12", "49.9106, -14.7808, 2\n10\n1\n20\n"},   // summer time
        {"ondrejov", "2027-01-12", "49.9106, -14.7808, 1\n10\n1\n20\n"},   // standard time
        {"Flagstaff", "2027-07-12", "35.2028, 111.6647, -7\n10\n1\n25\n"},  // no daylight saving
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " on " + c.today);
        DataFixture named;  // the bundled conf.dat: 49.5 N 20 E, zone +1
        DataFixture conf(std::map<std::string, std::string>{{"conf.dat", c.conf}});
        const Session a = session(named, c.today, {"--site", c.site});
        const Session b = session(conf, c.today, {});
        ASSERT_EQ(a.run.status, 0) << a.run.err;
        ASSERT_EQ(b.run.status, 0) << b.run.err;
        EXPECT_EQ(a.run.out, b.run.out);
        EXPECT_FALSE(a.report.empty());
        EXPECT_EQ(a.report, b.report);
        ASSERT_EQ(a.pages.size(), 6u);
        EXPECT_TRUE(a.pages == b.pages);
    }
}

TEST(MenuSite, AnUnknownSiteOrOneBeforeACommandIsRefused) {
    DataFixture data;
    RunResult unknown = runNocta({.input = "9\n", .dataDir = data.path(), .extraArgs = {"--site", "Lomnicky Stit"}});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");  // told before the banner
    EXPECT_NE(unknown.err.find("unknown site \"Lomnicky Stit\""), std::string::npos) << unknown.err;

    RunResult before = runNocta({.dataDir = data.path(), .extraArgs = {"--site", "Ondrejov", "minima"}});
    EXPECT_EQ(before.status, 2);
    EXPECT_NE(before.err.find("write it after the name (nocta minima --site NAME)"), std::string::npos) << before.err;

    DataFixture noSites({}, {"sites.toml"});
    RunResult missing = runNocta({.input = "9\n", .dataDir = noSites.path(), .extraArgs = {"--site", "Ondrejov"}});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("sites.toml"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace nocta::test
