// conf.dat values at the edges of their physical ranges are used as they
// are; values beyond them (a west longitude of 1e20 once reached a real
// turned into an integer out of range) are data errors naming the line.
// Neither may be undefined behaviour (the sanitizer build reports it) or a
// crash.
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

RunResult runChoice(const DataFixture& data, const char* input) {
    return runNocta({.input = input, .dataDir = data.path(), .env = {{"NOCTA_TODAY", "2025-03-01"}}});
}

TEST(SiteExtremes, ValuesAtTheEdgesOfTheirRangesAreUsedAsTheyAre) {
    for (const char* conf : {"-90, 360, -12\n0\n0\n-90\n", "90, -360, 24\n24\n1\n90\n", "0, 0, -24\n10\n-1e300\n0\n"}) {
        DataFixture data({{"conf.dat", std::string(conf)}});
        for (const auto& [name, input] : kChoices) {
            RunResult r = runChoice(data, input);
            std::string context = std::string(name) + " with conf.dat\n" + conf;
            expectNoCrash(r, context);
            EXPECT_EQ(r.status, 0) << context << r.err.substr(0, 2000);
        }
    }
}

TEST(SiteExtremes, ValuesBeyondTheirRangesAreRefusedWithTheirLine) {
    struct Case {
        const char* conf;
        const char* message;
    };
    const Case cases[] = {
        {"49.5, 1e20, 1\n10\n1\n20\n", "conf.dat line 1: the longitude 1e+20 must lie between -360 and 360 degrees"},
        {"49.5, 1e300, 1\n10\n1\n20\n", "conf.dat line 1: the longitude 1e+300 must lie between -360 and 360 degrees"},
        {"95, -20.0, 1\n10\n1\n20\n", "conf.dat line 1: the latitude 95 must lie between -90 and 90 degrees"},
        {"1e300, -20.0, 1\n10\n1\n20\n", "conf.dat line 1: the latitude 1e+300 must lie between -90 and 90 degrees"},
        {"49.5, -20.0, 2147483647\n10\n1\n20\n", "conf.dat line 1: the zone offset 2147483647 must lie between -24 and 24 hours"},
        {"49.5, -20.0, -25\n10\n1\n20\n", "conf.dat line 1: the zone offset -25 must lie between -24 and 24 hours"},
        {"49.5, -20.0, 1\n1e300\n1\n20\n", "conf.dat line 2: the night length 1e+300 must lie between 0 and 24 hours"},
        {"49.5, -20.0, 1\n-1\n1\n20\n", "conf.dat line 2: the night length -1 must lie between 0 and 24 hours"},
        {"49.5, -20.0, 1\n10\n1\n1e300\n", "conf.dat line 4: the minimum altitude 1e+300 must lie between -90 and 90 degrees"},
    };
    for (const Case& c : cases) {
        DataFixture data({{"conf.dat", std::string(c.conf)}});
        for (const auto& [name, input] : kChoices) {
            RunResult r = runChoice(data, input);
            std::string context = std::string(name) + " with conf.dat\n" + c.conf;
            expectNoCrash(r, context);
            expectFatal(r, c.message, context);
        }
        // The command line reads the same conf.dat.
        RunResult r = runNocta({.dataDir = data.path(), .extraArgs = {"night", "2025-03-01"}});
        expectFatal(r, c.message, std::string("night with conf.dat\n") + c.conf);
    }
}

}  // namespace
}  // namespace nocta::test
