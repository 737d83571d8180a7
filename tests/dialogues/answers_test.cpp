// The one-letter answers of the dialogues' [Y/n] questions.
#include "dialogues/answers.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace nocta {
namespace {

// The streams are declared before console because members are initialised in declaration order and
// console is built from both.
struct ConsoleRun {
    explicit ConsoleRun(const std::string& input) : in(input), console(in, out) {}
    std::istringstream in;
    std::ostringstream out;
    Console console;
};

TEST(OneLetterAnswer, PairsOfLettersAndTheDefault) {
    struct Case {
        const char* line;
        const char* letters;
        char answer;
    };
    // Only the first character counts, in either case: "no" gives N, but " n" starts with a blank
    // and falls to the default Y. A letter outside the listed pairs does the same, so "t" is T
    // with "NnTt" and Y with "NnWw".
    const Case cases[] = {
        {"n", "Nn", 'N'},    {"N", "Nn", 'N'},    {"no", "Nn", 'N'},   {"No", "Nn", 'N'},  {"y", "Nn", 'Y'},
        {"Y", "Nn", 'Y'},    {"x", "Nn", 'Y'},    {" n", "Nn", 'Y'},   {"", "Nn", 'Y'},    {"t", "NnTt", 'T'},
        {"Tomorrow", "NnTt", 'T'}, {"n", "NnTt", 'N'}, {"w", "NnWw", 'W'}, {"W", "NnWw", 'W'}, {"t", "NnWw", 'Y'},
    };
    for (const auto& c : cases) {
        ConsoleRun run(std::string(c.line) + "\n");
        EXPECT_EQ(oneLetterAnswer(run.console, c.letters), c.answer) << '"' << c.line << "\" " << c.letters;
    }
}

}  // namespace
}  // namespace nocta
