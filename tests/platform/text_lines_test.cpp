// Lines of text as every data file and list of moments is read: LF, CR LF
// and a lone CR end a line alike, and a line past the bound is told, not
// read on (an endless line would fill memory).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text_file.hpp"

namespace nocta {
namespace {

std::vector<std::string> lines(const std::string& text, std::size_t longest = kLongestTextLine) {
    std::istringstream in(text);
    std::vector<std::string> out;
    std::string line;
    for (TextLine r; (r = readTextLine(in, line, longest)) != TextLine::end;) {
        out.push_back(r == TextLine::tooLong ? "<too long: " + line + ">" : line);
        if (r == TextLine::tooLong) break;
    }
    return out;
}

TEST(TextLines, EveryLineEndReadsAlike) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines expected;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},        // two lone CRs: an empty line between
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb\n", {"a", "", "b"}},      // LF then a lone CR
        {"last line without an end", {"last line without an end"}},
        {"", {}},
        {"\n", {""}},
        {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines(c.text), c.expected) << c.text;
}

TEST(TextLines, ALineBeyondTheBoundIsToldAndNotReadOn) {
    EXPECT_EQ(lines("12345\nabc\n", 5), (std::vector<std::string>{"12345", "abc"}));
    EXPECT_EQ(lines("123456\nabc\n", 5), (std::vector<std::string>{"<too long: 123456>"}));
    std::istringstream in(std::string(100, 'x') + "\nnext\n");
    std::string line;
    EXPECT_EQ(readTextLine(in, line, 10), TextLine::tooLong);
    EXPECT_EQ(line.size(), 11u);  // what was read, the rest left in the stream
}

TEST(TextLines, AByteOrderMarkIsDroppedFromTheFirstLine) {
    std::string line = "\xEF\xBB\xBF" "49.5, -20.0, 1";
    dropByteOrderMark(line);
    EXPECT_EQ(line, "49.5, -20.0, 1");
    line = "49.5";
    dropByteOrderMark(line);
    EXPECT_EQ(line, "49.5");
}

}  // namespace
}  // namespace nocta
