/*
 * Checks what Console puts on its output stream: write and prompt drop a record's first character,
 * text shows its line whole, and a mirror gets the lines as shown.
 */
#include "platform/console.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/format.hpp"

namespace nocta {
namespace {

struct Screen {
    std::istringstream in;
    std::ostringstream out;
    // Declared last because members are built in order and console is made from both streams.
    Console console{in, out};
};

TEST(ConsoleWrite, CarriageControlIsNotShown) {
    Screen s;
    s.console.write(" Julian date     ===> ");
    // prompt leaves its line open, so "first" lands on it.
    s.console.prompt(" Your choice ==> ");
    s.console.write(layout::record(" first", layout::slash, " second"));
    EXPECT_EQ(s.out.str(), "Julian date     ===> \nYour choice ==> first\nsecond\n");
}

TEST(ConsoleWrite, ListDirectedTextShowsExactly) {
    Screen s;
    s.console.text(" Press <Enter> to end ");
    s.console.text("Rok musi byt > 1987 a < 2099 !");
    s.console.emptyLine();
    s.console.write("");
    EXPECT_EQ(s.out.str(), " Press <Enter> to end \nRok musi byt > 1987 a < 2099 !\n\n\n");
}

TEST(ConsoleWrite, CarriageControlIsOneCharacterOfAnyLength) {
    Screen s;
    // The degree sign is two bytes in UTF-8; dropping one byte would leave half of it.
    s.console.write("°rest");
    EXPECT_EQ(s.out.str(), "rest\n");
}

TEST(ConsoleWrite, MirrorSeesEveryShownLine) {
    Screen s;
    std::vector<std::string> shown;
    s.console.setMirror([&](std::string_view l) { shown.emplace_back(l); });
    s.console.write(layout::record(" TW And    TV Cas", layout::slash, " JD ==>"));
    EXPECT_EQ(shown, (std::vector<std::string>{"TW And    TV Cas", "JD ==>"}));
}

}  // namespace
}  // namespace nocta
