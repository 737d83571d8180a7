/*
 * Runs startUp on short conf.dat and logo.txt texts and checks what it prints, returns or throws.
 * Start ties the two texts to a console on string streams, so a test builds one, calls run() and
 * looks at out or the returned Site. Each run() makes a new Platform over the same directory,
 * while out keeps growing.
 */
#include "menu/startup.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/errors.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

// Puts 18 numbered lines after the given one, 2 to 19, to reach the 19 the banner needs.
std::string nineteen(const std::string& first) {
    std::string s = first + "\n";
    for (int i = 2; i <= 19; ++i) s += " line " + std::to_string(i) + "\n";
    return s;
}

struct Start {
    explicit Start(const std::string& conf, const std::string& logo = nineteen(" banner"))
        : data({{"conf.dat", conf}, {"logo.txt", logo}}) {}
    Site run() {
        Platform p{console, DataDir(data.path()), std::nullopt};
        return startUp(p);
    }
    test::DataFixture data;
    std::istringstream in;
    std::ostringstream out;
    // Declared after in and out, since members are initialised in this order and the console is
    // built from both.
    Console console{in, out};
};

TEST(StartUp, BannerLinesShowColumnsTwoTo65) {
    std::string wide(80, 'x');
    wide[0] = ' ';
    wide[1] = 'A';
    // Index 64 is column 65, the last one shown: indexes 1 to 64 make the 64 characters expected
    // below.
    wide[64] = 'Z';
    Start s("1 2 3\n4\n5\n6\n", nineteen(wide));
    s.run();
    std::string first = s.out.str().substr(0, s.out.str().find('\n'));
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.front(), 'A');
    EXPECT_EQ(first.back(), 'Z');
}

TEST(StartUp, AnEditedSiteTakesEffectAtTheNextPass) {
    Start s("49.5, -20.0, 1\n10\n1\n20\n");
    EXPECT_EQ(s.run().zoneOffsetHours, 1);
    // Rewrites the file between two runs of one Start, so a site remembered from the first run
    // would fail the test.
    s.data.write("conf.dat", "49.5, -20.0, 2\n10\n1\n20\n");
    EXPECT_EQ(s.run().zoneOffsetHours, 2);
}

TEST(StartUp, FaultsNameTheFileAndLine) {
    struct Case {
        std::string conf, logo, message;  // the message after the data directory
    };
    // In "49,5, -20,0, 1" the commas give 49, 5, -20, 0 and 1; three are read, which leaves "0"
    // and "1" for the message.
    const Case cases[] = {
        {"49.5 -20 1\nten\n1\n20\n", nineteen(" b"), "conf.dat line 2: \"ten\" is not a number"},
        {"49.5 -20 1.5\n10\n1\n20\n", nineteen(" b"), "conf.dat line 1: \"1.5\" is not a whole number"},
        {"49.5 -20 1\n10\n", nineteen(" b"), "conf.dat line 3: a value is missing: the file ends after line 2"},
        {"49.5 -20 1\n10\n1\n20\n", " one\n two\n", "logo.txt line 3: missing: the banner needs 19 lines"},
        // Decimal commas split values: a number more than a line holds.
        {"49,5, -20,0, 1\n10\n1\n20\n", nineteen(" b"),
         "conf.dat line 1: holds more values than are read from it (\"0\", \"1\" left over); decimals are "
         "written with a point, not a comma (49.5, not 49,5)"},
        {"49.5 -20 1\n10,5\n1\n20\n", nineteen(" b"),
         "conf.dat line 2: holds more values than are read from it (\"5\" left over); decimals are written with a "
         "point, not a comma (49.5, not 49,5)"},
        {"49.5 -20 1\n10\n1\n20,5\n", nineteen(" b"),
         "conf.dat line 4: holds more values than are read from it (\"5\" left over); decimals are written with a "
         "point, not a comma (49.5, not 49,5)"},
    };
    for (const auto& c : cases) {
        Start s(c.conf, c.logo);
        try {
            s.run();
            ADD_FAILURE() << c.message;
        } catch (const FatalError& e) {
            // The message starts with the file name, so joining it to the directory gives the full
            // expected text.
            EXPECT_EQ(e.what(), (s.data.path() / c.message).string());
        }
    }
}

}  // namespace
}  // namespace nocta
