// nocta chart night | year end to end: every page, pixel for pixel, the
// menu's --charts page of the same date and site, under the same name; the
// directory, pages already there, the listing, the refusals, and no window
// library loaded.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "cli/chart_pages.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

// The number of pixels two pages differ in; -1 when either cannot be read.
long differingPixels(const fs::path& a, const fs::path& b) {
    const std::optional<PagePixels> pa = readPage(a), pb = readPage(b);
    if (!pa || !pb || pa->width != 640 || pa->height != 480 || pb->width != 640 || pb->height != 480) return -1;
    long n = 0;
    for (std::size_t i = 0; i < pa->colour.size(); ++i) n += pa->colour[i] != pb->colour[i];
    return n;
}

// The pages of a directory, by name.
std::vector<std::string> pageNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every page the command wrote is the menu's, and the listing names them.
void expectTheMenusPages(const fs::path& menuDir, const fs::path& commandDir, const RunResult& command) {
    ASSERT_EQ(command.status, 0) << command.err;
    const std::vector<std::string> names = pageNames(menuDir);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(pageNames(commandDir), names);
    std::string listed;
    for (const std::string& name : names) {
        listed += (commandDir / name).string() + "\n";
        EXPECT_EQ(differingPixels(menuDir / name, commandDir / name), 0) << name;
    }
    EXPECT_EQ(command.out, listed);
}

TEST(Chart, NightPagesAreTheMenusPages) {
    const struct {
        const char* what;
        const char* conf;                  // conf.dat's first line
        const char* reportSwitch;          // 1: the framed report before the charts
        const char* date;
        std::vector<std::string> options;  // the command's site options
    } cases[] = {
        {"a winter night, the 24-hour chart", "49.5, -20.0, 1", "1", "2026-12-20", {}},
        {"a summer night, the 14-hour chart", "49.5, -20.0, 1", "0", "2026-06-21", {}},
        {"a southern site by --lat/--lon", "-33.9, -18.4, 2", "1", "2026-06-21", {"--lat", "-33.9", "--lon", "18.4"}},
        {"a zone by name", "49.5, -20.0, 1", "1", "2027-01-12", {"--tz", "Europe/Bratislava"}},
        {"a day without night", "70.0, -20.0, 1", "0", "2026-06-21", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFixture data(std::map<std::string, std::string>{{"conf.dat", confDat(c.conf, c.reportSwitch)}});
        TempDir menuDir, commandDir;
        // The date, the report's pause, the six pages' pauses, no other date.
        const std::string input = std::string("1\n\n") + (c.reportSwitch == std::string("1") ? "\n" : "") +
                                  std::string(6, '\n') + "n\n9\n";
        RunResult menu = runNocta({.input = input,
                                   .dataDir = data.path(),
                                   .env = {{"NOCTA_TODAY", c.date}},
                                   .extraArgs = {"--charts", menuDir.path().string()}});
        ASSERT_EQ(menu.status, 0) << menu.err;
        ASSERT_EQ(pageNames(menuDir.path()).size(), 6u) << menu.err;

        std::vector<std::string> args = {"chart", "night", c.date, "--out", commandDir.path().string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        expectTheMenusPages(menuDir.path(), commandDir.path(), runNocta({.dataDir = data.path(), .extraArgs = args}));
    }
}

TEST(Chart, YearPagesAreTheMenusPages) {
    DataFixture data;
    TempDir menuDir, named, thisYear;
    const std::map<std::string, std::string> today{{"NOCTA_TODAY", "2026-05-01"}};
    RunResult menu = runNocta({.input = "2\n" + std::string(6, '\n') + "9\n",
                               .dataDir = data.path(),
                               .env = today,
                               .extraArgs = {"--charts", menuDir.path().string()}});
    ASSERT_EQ(menu.status, 0) << menu.err;
    ASSERT_EQ(pageNames(menuDir.path()).size(), 6u);
    EXPECT_EQ(pageNames(menuDir.path()).front(), "year-2026-1.png");
    expectTheMenusPages(menuDir.path(), named.path(),
                        runNocta({.dataDir = data.path(), .extraArgs = {"chart", "year", "2026", "--out", named.path().string()}}));
    expectTheMenusPages(menuDir.path(), thisYear.path(),
                        runNocta({.dataDir = data.path(), .env = today, .extraArgs = {"chart", "year", "--out", thisYear.path().string()}}));
}

TEST(Chart, TheDirectoryThePagesThereAndTheListing) {
    DataFixture data;
    TempDir work;
    const std::map<std::string, std::string> today{{"NOCTA_TODAY", "2026-12-20"}};
    // A directory that is not there yet is made, parents and all; a page of
    // the same name there is replaced.
    const fs::path out = work / "charts" / "december";
    fs::create_directories(out);
    std::ofstream(out / "night-2026-12-20-2.png") << "not a page";
    RunResult first = runNocta({.dataDir = data.path(), .env = today, .extraArgs = {"chart", "night", "--out", (work / "first").string()}});
    ASSERT_EQ(first.status, 0) << first.err;
    RunResult r = runNocta({.dataDir = data.path(),
                            .env = today,
                            .extraArgs = {"chart", "night", "--out", out.string(), "--format", "json"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(differingPixels(work / "first" / "night-2026-12-20-2.png", out / "night-2026-12-20-2.png"), 0);
    EXPECT_EQ(pageNames(out).size(), 6u);
    const nlohmann::json pages = nlohmann::json::parse(r.out);
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0]["path"], (out / "night-2026-12-20-1.png").string());
    EXPECT_EQ(pages[0]["stars"], nlohmann::json({"TW And", "TV Cas", "U Cep", "XZ And", "X Tri", "RZ Cas", "bet Per"}));
    EXPECT_EQ(pages[5]["stars"].size(), 7u);

    // A short last group has a page of its own; a catalogue without stars is
    // a fault of the data.
    DataFixture eight(std::map<std::string, std::string>{{"KATALOG.DAT", bundledStars(8)}});
    RunResult short_ = runNocta({.dataDir = eight.path(), .env = today, .extraArgs = {"chart", "year", "--out", (work / "eight").string()}});
    ASSERT_EQ(short_.status, 0) << short_.err;
    EXPECT_EQ(short_.out, (work / "eight" / "year-2026-1.png").string() + "\n" + (work / "eight" / "year-2026-2.png").string() + "\n");
    DataFixture empty(std::map<std::string, std::string>{{"KATALOG.DAT", ""}});
    RunResult none = runNocta({.dataDir = empty.path(), .env = today, .extraArgs = {"chart", "night", "--out", (work / "none").string()}});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("KATALOG.DAT: holds no stars"), std::string::npos) << none.err;

    // Refused: a file where the directory should be (a data fault), and
    // what no chart is (usage).
    std::ofstream(work / "file") << "x";
    RunResult file = runNocta({.dataDir = data.path(), .env = today, .extraArgs = {"chart", "night", "--out", (work / "file").string()}});
    EXPECT_EQ(file.status, 1);
    EXPECT_NE(file.err.find("cannot be made a directory"), std::string::npos) << file.err;
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"chart", "year", "1987", "--out", "x"}, "nocta chart year: YEAR \"1987\" is no year of 1988-2099"},
        {{"chart", "year", "26", "--out", "x"}, "nocta chart year: YEAR \"26\" is no year of 1988-2099"},
        {{"chart", "night", "2100-01-01", "--out", "x"}, "nocta chart night: DATE 2100-01-01: "},
        {{"chart", "night"}, "nocta chart night: --out is required"},
        {{"chart"}, "nocta chart: name the chart"},
        {{"chart", "week", "--out", "x"}, "nocta chart: "},
    };
    for (const auto& c : refused) {
        RunResult bad = runNocta({.dataDir = data.path(), .workDir = work.path(), .env = today, .extraArgs = c.args});
        EXPECT_EQ(bad.status, 2) << bad.err;
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err.rfind(c.message, 0), 0u) << bad.err;
    }
    EXPECT_FALSE(fs::exists(work / "x"));
}

// With a display there, the pages are still only files: the window library
// is never loaded.
TEST(Chart, NoWindowLibraryIsLoaded) {
    DataFixture data;
    for (const char* chart : {"night", "year"}) {
        TempDir out, trace;
        RunResult r = runNocta({.dataDir = data.path(),
                                .env = {{"NOCTA_TODAY", "2026-12-20"},
                                        {"DISPLAY", ":nocta"},
                                        {"SDL_VIDEODRIVER", "x11"},
                                        {"LD_DEBUG", "libs"},
                                        {"LD_DEBUG_OUTPUT", (trace / "ld").string()}},
                                .extraArgs = {"chart", chart, "--out", out.path().string()}});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string loaded = loaderTrace(trace);
        ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "no loader trace";
        EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << chart;
        EXPECT_EQ(pageNames(out.path()).size(), 6u) << chart;
    }
}

}  // namespace
}  // namespace nocta::test
