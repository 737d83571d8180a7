// conf.dat values far outside their natural ranges are used as they are;
// whatever they give, it must not be undefined behaviour (the sanitizer
// build reports it) or a crash.
#include <gtest/gtest.h>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

// Each choice that reads the site, one pass through its dialogue.
const std::pair<const char*, const char*> kChoices[] = {
    {"nightly report", "1\n\n\n\n\n\n\n\n\nn\n7\n"},
    {"year chart", "2\n\n\n\n\n\n\n7\n"},
    {"observing table", "3\nt.txt\n\n\nTW And\n7\n"},
    {"star report", "5\nr.txt\n51234.6538\nTW And\n7\n"},
};

void runEveryChoice(const std::string& conf) {
    DataFixture data({{"conf.dat", conf}});
    for (const auto& [name, input] : kChoices) {
        RunResult r = runNocta({.input = input, .dataDir = data.path(), .env = {{"NOCTA_TODAY", "2025-03-01"}}});
        std::string context = std::string(name) + " with conf.dat\n" + conf;
        expectNoCrash(r, context);
        EXPECT_EQ(r.status, 0) << context << r.err.substr(0, 2000);
    }
}

TEST(SiteExtremes, ValuesOutsideTheirRangesAreUsedAsTheyAre) {
    for (const char* conf : {"1e300, -20.0, 1\n10\n1\n20\n", "95, -20.0, 1\n10\n1\n20\n", "-90, 360, -12\n0\n0\n-90\n",
                             "49.5, -20.0, 1\n1e300\n1\n20\n", "49.5, -20.0, 1\n10\n1\n1e300\n",
                             "49.5, -20.0, 1\n-1e300\n1e300\n-1e300\n"})
        runEveryChoice(conf);
}

TEST(SiteExtremes, AHugeLongitude) { runEveryChoice("49.5, 1e300, 1\n10\n1\n20\n"); }

TEST(SiteExtremes, AHugeZoneOffset) {
    runEveryChoice("49.5, -20.0, 2147483647\n10\n1\n20\n");
    runEveryChoice("49.5, -20.0, -2147483648\n10\n1\n20\n");
}

}  // namespace
}  // namespace nocta::test
