// The output-file question of choices 3, 4 and 5 run end to end: the name
// as typed, the way back to the menu, and no file left behind by a report
// that ended before it had its star to write about.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

const std::string kFilePrompt = "Output file ==> ";
const std::map<std::string, std::string> kToday = {{"NOCTA_TODAY", "2027-01-10"}};

// A circumpolar star at 49.5 N and one that never gets 20 degrees up there.
const std::string kCatalogue =
    " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n"
    " Low Star  12.00000-50.00000 52500.0000  1.0000000 .050\n";

// The answers of each choice after its output file, up to its star.
struct Choice {
    const char* digit;
    const char* toTheStar;
};
const Choice kChoices[] = {
    {"3", "\n\n"},             // the default dates
    {"4", "\n\n"},
    {"5", "12,1,2027\n22,0,0\n"},
};

struct Session {
    DataFixture data{{{"KATALOG.DAT", kCatalogue}}};
    TempDir work;
    RunResult run(const std::string& input) const {
        return runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(), .env = kToday});
    }
};

TEST(OutputFile, TheWholeNameAsTypedLessItsTrailingBlanks) {
    for (const Choice& c : kChoices) {
        Session s;
        RunResult r = s.run(std::string(c.digit) + "\nminima-january-2027.txt   \n" + c.toTheStar + "rz cas\n9\n");
        EXPECT_EQ(r.status, 0) << c.digit << r.err;
        EXPECT_EQ(filesIn(s.work.path()), std::set<std::string>{"minima-january-2027.txt"}) << "choice " << c.digit;
        EXPECT_FALSE(slurp(s.work / "minima-january-2027.txt").empty()) << "choice " << c.digit;
    }
}

TEST(OutputFile, AnEmptyAnswerReturnsToTheMenu) {
    for (const Choice& c : kChoices) {
        for (const char* empty : {"\n", "   \n"}) {
            Session s;
            RunResult r = s.run(std::string(c.digit) + "\n" + empty + "9\n");
            EXPECT_EQ(r.out, bundledBanner() + kPrompt + kFilePrompt + bundledBanner() + kPrompt + kStop)
                << "choice " << c.digit;
            EXPECT_TRUE(filesIn(s.work.path()).empty()) << "choice " << c.digit;
        }
    }
}

TEST(OutputFile, NoFileIsLeftByAReportWithoutItsStar) {
    struct Ending {
        const char* what;
        const char* after;  // the answers after those up to the star
        bool table;         // the tables only
    };
    const Ending endings[] = {
        {"the star not in the catalogue", "nobody\n", false},
        {"a star that never gets high enough", "low star\n", true},
        {"the input ending at the star question", "", false},
    };
    for (const Choice& c : kChoices) {
        for (const Ending& e : endings) {
            if (e.table && std::string(c.digit) == "5") continue;
            SCOPED_TRACE(std::string("choice ") + c.digit + ", " + e.what);
            Session s;
            RunResult r = s.run(std::string(c.digit) + "\nnight.txt\n" + c.toTheStar + e.after);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(filesIn(s.work.path()).empty());
            // The same name again is taken: no "already exists".
            RunResult again = s.run(std::string(c.digit) + "\nnight.txt\n" + c.toTheStar + "rz cas\n9\n");
            EXPECT_EQ(again.out.find("already exists"), std::string::npos);
            EXPECT_EQ(filesIn(s.work.path()), std::set<std::string>{"night.txt"});
        }
    }
    // The input ending at the first date question of each.
    for (const Choice& c : kChoices) {
        Session s;
        s.run(std::string(c.digit) + "\nnight.txt\n");
        EXPECT_TRUE(filesIn(s.work.path()).empty()) << "choice " << c.digit;
    }
}

}  // namespace
}  // namespace nocta::test
