// Menu choice 2 end to end: a page per seven catalogue stars, and the years
// that have no year file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/transcript.hpp"

namespace nocta {
namespace {

std::string catalogue(int n) {
    std::string text;
    char line[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, " %-9s%9.5f%9.5f%11.4f%11.8f\n", ("Star" + std::to_string(i)).c_str(),
                      static_cast<double>(i % 24), 45.0, 52500.0, 1.0);
        text += line;
    }
    return text;
}

TEST(YearChartOption, APagePerSevenStarsAndOneForThoseLeftOver) {
    using namespace test;
    for (auto [stars, pages] : {std::pair{13, 2}, {6, 1}, {14, 2}, {43, 7}}) {
        DataFixture data({{"KATALOG.DAT", catalogue(stars)}});
        TempDir work;
        // One line for each page's pause, then the menu answer 9.
        std::string input = "2\n" + std::string(static_cast<std::size_t>(pages), '\n') + "9\n";
        RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(),
                                .env = {{"NOCTA_TODAY", "2026-03-01"}}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, bundledBanner() + "Your choice ==> Creating auxiliary file for  2026\n" + bundledBanner() +
                             "Your choice ==> Stop - Program terminated.\n")
            << stars;
        for (int p = 1; p <= 8; ++p)
            EXPECT_EQ(std::filesystem::exists(work / ("year-2026-" + std::to_string(p) + ".png")), p <= pages)
                << stars << " stars, page " << p;
    }
}

TEST(YearChartOption, YearsWithoutEphemerisAreRefused) {
    using namespace test;
    // 2100 is no leap year for the calendar of the year files, and 1987 lies
    // before the state table's first epoch.
    for (const char* today : {"2100-06-01", "1987-06-01"}) {
        DataFixture data;
        TempDir work;
        RunResult r = runNocta({.input = "2\n9\n", .dataDir = data.path(), .workDir = work.path(),
                                .env = {{"NOCTA_TODAY", today}}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, bundledBanner() + "Your choice ==> Year must be > 1987 and < 2099 !\n" + bundledBanner() +
                             "Your choice ==> Stop - Program terminated.\n")
            << today;
        EXPECT_FALSE(std::filesystem::exists(data.path() / std::string(today, 4))) << today;
        EXPECT_TRUE(std::filesystem::is_empty(work.path())) << today;
    }
}

}  // namespace
}  // namespace nocta
