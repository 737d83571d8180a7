// The chart window's library is loaded only when a window is about to open,
// libpng and zlib only when a chart is drawn: the dynamic loader's own trace
// (LD_DEBUG) says which libraries a run loaded.
#include <gtest/gtest.h>


#include "support/transcript.hpp"

namespace nocta::test {
namespace {

struct Case {
    const char* what;
    std::string input;                         // empty: --version
    std::map<std::string, std::string> env;    // besides the loader trace and NOCTA_TODAY
    bool charts;                               // --charts DIR
    bool windowTried;                          // the library is loaded (and the window fails)
    bool page = true;                          // a chart page is drawn (and saved)
};

TEST(ChartWindow, TheWindowLibraryIsLoadedOnlyWhenAWindowIsAboutToOpen) {
    // A display that cannot be reached: the window is tried and fails, the
    // page is saved as a file and the program goes on.
    const std::map<std::string, std::string> unreachable{{"DISPLAY", ":nocta"}, {"SDL_VIDEODRIVER", "x11"}};
    const std::string nightChart = "1\n\n\nn\n9\n";  // today's report, its one page, no other date, stop
    const Case cases[] = {
        {"--version", "", {}, false, false, false},
        {"--version with a display", "", unreachable, false, false, false},
        {"a minima table with a display", "4\ntable.txt\nw\nbet Per\n9\n", unreachable, false, false, false},
        {"a chart without a display", nightChart, {}, false, false},
        {"a chart into --charts with a display", nightChart, unreachable, true, false},
#ifdef NOCTA_WINDOW_SDL2
        {"a chart with a display", nightChart, unreachable, false, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFixture data({{"KATALOG.DAT", bundledStars(7)}, {"conf.dat", confDat("49.5, -20.0, 1", "0")}});
        TempDir work, trace;
        test::Run run{.input = c.input, .dataDir = data.path(), .workDir = work.path(), .env = c.env};
        run.env["NOCTA_TODAY"] = "2026-12-20";
        run.env["LD_DEBUG"] = "libs";
        run.env["LD_DEBUG_OUTPUT"] = (trace / "ld").string();
        if (c.input.empty()) run.extraArgs = {"--version"};
        if (c.charts) run.extraArgs = {"--charts", (work / "charts").string()};
        RunResult r = runNocta(run);
        ASSERT_EQ(r.status, 0) << r.err;

        std::string loaded = loaderTrace(trace);
        ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "no loader trace";
        EXPECT_EQ(loaded.find("libSDL2") != std::string::npos, c.windowTried);
        EXPECT_EQ(r.err.find("nocta: no chart window: ") != std::string::npos, c.windowTried) << r.err;
        EXPECT_EQ(loaded.find("libpng") != std::string::npos, c.page);
        EXPECT_EQ(loaded.find("libz.so") != std::string::npos, c.page);
        if (!c.page) continue;
        std::filesystem::path page = (c.charts ? work / "charts" : work.path()) / "night-2026-12-20-1.png";
        EXPECT_TRUE(std::filesystem::exists(page)) << page;
        EXPECT_NE(r.err.find("Chart page saved as "), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace nocta::test
