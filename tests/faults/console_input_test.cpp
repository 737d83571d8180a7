// Standard input that ends, or that holds what no one types on purpose, at
// every prompt of every dialogue: the program stops cleanly (status 0, the
// stop line last, output files closed with the whole lines written so far)
// and never crashes.
#include <gtest/gtest.h>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

// One pass through each dialogue, one answer a line.
struct Dialogue {
    const char* name;
    std::vector<std::string> lines;
};
const Dialogue kDialogues[] = {
    {"menu", {"a", "7"}},
    {"date converter", {"6", "51234.6538", "12,12,2001", "22", "15 30.5", "", "7"}},
    {"observing table", {"3", "t3.txt", "n", "1,3,2025", "", "TW And", "7"}},
    {"minima table", {"4", "t4.txt", "y", "n", "5,3,2025", "TW And", "7"}},
    {"star report", {"5", "r5.txt", "12,12,2001", "22,15,30.5", "TW And", "7"}},
    // The date, the pause after the printed block, six chart pages, no other date.
    {"nightly report", {"1", "n", "2,3,2025", "", "", "", "", "", "", "", "n", "7"}},
    {"year chart", {"2", "", "", "", "", "", "", "7"}},  // six pages
};
const std::map<std::string, std::string> kToday = {{"NOCTA_TODAY", "2025-03-01"}};

std::string joined(const std::vector<std::string>& lines, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) s += lines[i] + "\n";
    return s;
}

// A clean stop: nothing on stderr but saved chart pages, the stop line last.
void expectCleanStop(const RunResult& r, const fs::path& work, const std::string& context) {
    expectNoCrash(r, context);
    EXPECT_EQ(r.status, 0) << context << "\n" << r.err.substr(0, 2000);
    EXPECT_EQ(r.err.find("nocta: "), std::string::npos) << context << "\n" << r.err.substr(0, 2000);
    ASSERT_GE(r.out.size(), kStop.size()) << context;
    EXPECT_EQ(r.out.substr(r.out.size() - kStop.size()), kStop) << context;
    // Every output file holds whole lines.
    for (const auto& e : fs::directory_iterator(work)) {
        if (e.path().extension() == ".png") continue;
        std::string text = slurp(e.path());
        EXPECT_TRUE(text.empty() || text.back() == '\n') << context << ": " << e.path().filename() << " ends mid-line";
    }
}

// One test per dialogue, so that they run side by side.
class EveryPrompt : public testing::TestWithParam<Dialogue> {};

TEST_P(EveryPrompt, EndOfInput) {
    {
        const Dialogue& d = GetParam();
        DataFixture data;  // shared by the runs: the year file is made once
        for (std::size_t k = 0; k < d.lines.size(); ++k) {
            // The input ends after k whole lines, or inside line k + 1.
            for (bool partial : {false, true}) {
                std::string input = joined(d.lines, k);
                if (partial) {
                    if (d.lines[k].size() < 2) continue;
                    input += d.lines[k].substr(0, d.lines[k].size() / 2);
                }
                TempDir work;
                RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(), .env = kToday});
                expectCleanStop(r, work.path(), std::string(d.name) + ", input ending after " + std::to_string(k) +
                                                    (partial ? " lines and a half" : " lines"));
            }
        }
    }
}

TEST_P(EveryPrompt, StrangeInput) {
    const std::pair<const char*, std::string> kJunk[] = {
        {"a line of a megabyte", std::string(1 << 20, '7')},
        {"NUL bytes", std::string("5\0,\0" "2,2001\0", 11)},
        {"invalid UTF-8", "\xff\xfe\xc3\x28\xa0\xa1\xe2\x82"},
        {"a carriage return alone", "\r"},
    };
    {
        const Dialogue& d = GetParam();
        DataFixture data;
        for (std::size_t k = 0; k < d.lines.size(); ++k) {
            for (const auto& [what, junk] : kJunk) {
                std::vector<std::string> lines = d.lines;
                lines[k] = junk;
                TempDir work;
                RunResult r = runNocta({.input = joined(lines, lines.size()), .dataDir = data.path(),
                                        .workDir = work.path(), .env = kToday, .timeoutSeconds = 120});
                expectCleanStop(r, work.path(), std::string(d.name) + ", " + what + " as answer " + std::to_string(k + 1));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogues, EveryPrompt, testing::ValuesIn(kDialogues),
                         [](const testing::TestParamInfo<Dialogue>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (c != ' ') name += c;
                             return name;
                         });

TEST(StrangeInput, AFileNameWithANulByteMakesNoOtherFile) {
    // "ab" must not be created for the name "ab<NUL>cd.txt".
    for (const char* choice : {"3", "5"}) {
        DataFixture data;
        TempDir work;
        std::string input = std::string(choice) + "\n" + std::string("ab\0cd.txt\n", 10);
        RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(), .env = kToday});
        expectCleanStop(r, work.path(), choice);
        EXPECT_FALSE(fs::exists(work / "ab")) << "choice " << choice << " made a file of another name";
    }
}

}  // namespace
}  // namespace nocta::test
