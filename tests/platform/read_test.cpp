/*
 * Checks the reading of typed answers at two levels: readList and parseItem, with lines from an
 * in-memory LineSource, and Console's own reads, fed from string streams. A list read gathers
 * separated items over as many lines as it needs, while a column read takes one line and looks
 * only at its first characters. Several tests read twice or more from one source, to show that
 * each read uses up its own lines and leaves the next.
 */
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "platform/console.hpp"
#include "platform/errors.hpp"
#include "platform/list_read.hpp"

namespace nocta {
namespace {

// Hands out queued lines from the front and gives nullopt once they are gone. The line number
// counts lines handed out, so it is 0 before the first read and stays put at the end.
class Lines : public LineSource {
public:
    explicit Lines(std::deque<std::string> lines) : lines_(std::move(lines)) {}
    std::optional<std::string> nextLine() override {
        if (lines_.empty()) return std::nullopt;
        std::string l = lines_.front();
        lines_.pop_front();
        ++n_;
        return l;
    }
    int lineNumber() const override { return n_; }
    std::size_t left() const { return lines_.size(); }

private:
    std::deque<std::string> lines_;
    int n_ = 0;
};

constexpr Item kDate[] = {Item::Integer, Item::Integer, Item::Integer};
constexpr Item kTime[] = {Item::Integer, Item::Integer, Item::Real};

TEST(ListRead, SeparatorsAndContinuation) {
    struct Case {
        std::deque<std::string> lines;
        std::vector<double> values;
    };
    // A line end separates items but makes no empty one: after "5,2," the third value comes from
    // the next line.
    const Case cases[] = {
        {{"5,2,2001"}, {5, 2, 2001}},
        {{"5 2 2001"}, {5, 2, 2001}},
        {{"  5 , 2,2001  "}, {5, 2, 2001}},
        {{"5\t2\t2001"}, {5, 2, 2001}},
        {{"5 2", "2001"}, {5, 2, 2001}},
        {{"", "", "5,2,2001"}, {5, 2, 2001}},  // an empty line does not end the read
        {{"5,2,", "2001"}, {5, 2, 2001}},
        {{"5,2,2001\r"}, {5, 2, 2001}},        // DOS line end
        {{"+5,-2,0012"}, {5, -2, 12}},
    };
    for (const auto& c : cases) {
        // Lines takes its own copy of the queue, so c.lines still has a front for the messages
        // after the read.
        Lines src(c.lines);
        ListResult r = readList(src, kDate);
        ASSERT_TRUE(r) << c.lines.front();
        EXPECT_EQ(r.values, c.values) << c.lines.front();
    }
}

TEST(ListRead, RestOfTheLineIsIgnored) {
    // The surplus 4 and 5 go with their line; the second read starts at 6, not at 4.
    Lines src({"1,2,3,4,5", "6 7 8"});
    EXPECT_EQ(readList(src, kDate).values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(readList(src, kDate).values, (std::vector<double>{6, 7, 8}));
}

TEST(ListRead, RealItemsTakeDecimalAndExponentForms) {
    struct Case {
        const char* text;
        double value;
    };
    // D marks an exponent as E does, in either case: 1D-2 is 0.01.
    const Case cases[] = {{"30.5", 30.5}, {"30", 30.0}, {"1e3", 1000.0}, {"1d3", 1000.0}, {"1D-2", 0.01},
                          {"-2.5", -2.5}, {".5", 0.5},  {"5.", 5.0},     {"+3", 3.0},     {"2.5E+1", 25.0}};
    for (const auto& c : cases) {
        auto v = parseItem(c.text, Item::Real);
        ASSERT_TRUE(v) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
}

TEST(ListRead, RefusedItems) {
    // An integer item takes no point or exponent even for a whole value, and 99999999999 is past
    // the 32-bit limit of 2147483647.
    for (const char* t : {"5.0", "5e1", "a", "5a", "", "+", "99999999999"})
        EXPECT_FALSE(parseItem(t, Item::Integer)) << t;
    for (const char* t : {"a", ".", "1e", "1e+", "e3", "1.2.3", "--1", "inf", "nan", "1x"})
        EXPECT_FALSE(parseItem(t, Item::Real)) << t;
}

TEST(ListRead, FailuresSayWhatAndWhere) {
    Lines bad({"22,ab,30"});
    ListResult r = readList(bad, kTime);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.failure->kind, ListFailure::Kind::BadValue);
    EXPECT_EQ(r.failure->text, "ab");
    // Items count from 0, so the second one is 1.
    EXPECT_EQ(r.failure->item, 1u);

    // Nothing between two commas is a failure, not a skipped item.
    Lines null({"5,,2001"});
    EXPECT_FALSE(readList(null, kDate));

    Lines shortData({"5 2"});
    ListResult e = readList(shortData, kDate);
    ASSERT_FALSE(e);
    EXPECT_EQ(e.failure->kind, ListFailure::Kind::EndOfData);
}

struct ConsoleRun {
    explicit ConsoleRun(const std::string& input) : in(input), console(in, out) {}
    std::istringstream in;
    std::ostringstream out;
    // Must stay below in and out, which it is built from.
    Console console;
};

TEST(ConsoleRead, I1ReadsColumnOneOnly) {
    struct Case {
        const char* line;
        std::optional<int> value;
    };
    // A blank or missing first column reads as 0. "-1" is refused because only the minus sign is
    // seen.
    const Case cases[] = {{"", 0}, {" 5", 0}, {"56", 5}, {"1x", 1}, {"7", 7}, {"a", std::nullopt},
                          {"-1", std::nullopt}};
    for (const auto& c : cases) {
        ConsoleRun run(std::string(c.line) + "\n");
        EXPECT_EQ(run.console.readI1(), c.value) << '"' << c.line << '"';
    }
}

TEST(ConsoleRead, AwTakesTheFirstColumnsBlankPadded) {
    ConsoleRun run("results.txt.old\nab\n\n");
    EXPECT_EQ(run.console.readA(12), "results.txt.");
    EXPECT_EQ(run.console.readA(9), "ab       ");
    EXPECT_EQ(run.console.readLetter(), ' ');
    // Columns are characters: a name is never cut inside one.
    ConsoleRun utf8("pozorovanie°.txt\n");
    // The name is 12 characters but 13 bytes; a cut at 12 bytes would split the degree sign.
    EXPECT_EQ(utf8.console.readA(12), "pozorovanie°");
}

TEST(ConsoleRead, OneLetterAnswersSeeOnlyColumnOne) {
    ConsoleRun run("no\nNo\n n\nY\n");
    EXPECT_EQ(run.console.readLetter(), 'n');
    EXPECT_EQ(run.console.readLetter(), 'N');
    EXPECT_EQ(run.console.readLetter(), ' ');  // a leading blank takes the default
    EXPECT_EQ(run.console.readLetter(), 'Y');
}

TEST(ConsoleRead, EndOfInputThrowsAtEveryKindOfRead) {
    ConsoleRun a("");
    EXPECT_THROW(a.console.readI1(), EndOfInput);
    ConsoleRun b("5 2\n");
    // Two of three integers and then the end: the console throws where readList on its own returns
    // an EndOfData failure.
    EXPECT_THROW(b.console.readList(kDate), EndOfInput);
    ConsoleRun c("");
    EXPECT_THROW(c.console.pause(), EndOfInput);
    // A last line without its line end is still a line.
    ConsoleRun d("7");
    EXPECT_EQ(d.console.readI1(), 7);
}

}  // namespace
}  // namespace nocta
