// The files the program makes and keeps: a damaged year file, a saved
// ephemeris state missing before a continuation, a data directory that
// cannot be written, output files that cannot be made or already exist.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "ephemeris/day_ephemeris.hpp"
#include "fault_support.hpp"
#include "platform/errors.hpp"
#include "support/spawn.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

// A minima table from 1 March 2025: record 60 of the year file 2025 onwards.
const std::string kTable = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n";
const std::map<std::string, std::string> kToday = {{"NOCTA_TODAY", "2025-03-01"}};

TEST(YearFile, AShortFileIsNamedWithHowToRebuildIt) {
    for (std::size_t size : {0u, 150u * 59 + 75, 54899u}) {
        DataFixture data;
        data.write("2025", std::string(size, '\0'));
        TempDir work;
        RunResult r = runNocta({.input = kTable, .dataDir = data.path(), .workDir = work.path(), .env = kToday});
        std::string context = "year file of " + std::to_string(size) + " bytes";
        expectNoCrash(r, context);
        if (size == 54899u) {
            // March to April fit within it; the table is made from the records there.
            EXPECT_EQ(r.status, 0) << context << "\n" << r.err;
            continue;
        }
        expectFatal(r, "2025", context);
        EXPECT_NE(r.err.find("delet"), std::string::npos) << context << ": " << r.err;
        // The damaged file is the user's to delete: never rewritten behind their back.
        EXPECT_EQ(fs::file_size(data.path() / "2025"), size) << context;
    }
}

TEST(SavedState, MissingOrDamagedBeforeAContinuation) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"cut short", "   0.00123456  -0.00345678\n"},
        {"not numbers", std::string(18 * 12, '*') + "\n"},
    };
    for (const auto& [what, content] : cases) {
        DataFixture data;
        fs::remove(data.path() / "tmp");
        if (content) data.write("tmp", *content);
        EphemerisFiles files{DataDir(data.path())};
        int continuation = 1;
        try {
            dayEphemeris(files, 60736.5, continuation);
            ADD_FAILURE() << "tmp " << what << ": a continuation ran without its saved state";
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find("tmp"), std::string::npos) << what << ": " << e.what();
        }
    }
}

// Runs the table with the data directory made read-only, as an unprivileged
// user when the test runs as root (root writes anywhere).
TEST(DataDirectory, NotWritableWhenAYearFileMustBeMade) {
    std::optional<uid_t> user = unprivilegedUser();
    if (::geteuid() == 0 && !user) GTEST_SKIP() << "no unprivileged user can run the program here";
    DataFixture data;
    TempDir work;
    ::chmod(work.path().c_str(), 0777);
    std::set<std::string> before = filesIn(data.path());
    ::chmod(data.path().c_str(), 0555);
    Spawned s = spawnNocta({.input = kTable, .dataDir = data.path(), .workDir = work.path(), .env = kToday,
                            .asUser = user});
    ::chmod(data.path().c_str(), 0755);
    RunResult r{s.out, s.err, s.status};
    expectNoCrash(r, "read-only data directory");
    expectFatal(r, "2025", "read-only data directory");
    EXPECT_NE(r.err.find("cannot be created"), std::string::npos) << r.err;
    EXPECT_EQ(filesIn(data.path()), before);
}

TEST(OutputFile, ADirectoryThatDoesNotExistIsToldAndAskedAgain) {
    const std::pair<const char*, const char*> dialogues[] = {
        {"3\n", "Cannot create"},  // observing table
        {"4\n", "Cannot create"},  // minima table
        {"5\n", "Cannot create"},  // star report
    };
    for (const auto& [choice, told] : dialogues) {
        DataFixture data;
        TempDir work;
        RunResult r = runNocta({.input = std::string(choice) + "nodir/a.txt\n", .dataDir = data.path(),
                                .workDir = work.path(), .env = kToday});
        expectNoCrash(r, choice);
        EXPECT_EQ(r.status, 0) << choice << r.err;
        EXPECT_NE(r.out.find(told), std::string::npos) << choice << r.out;
        // Asked again: the prompt shows twice, then the input ends.
        const std::string prompt = "Output file ==> ";
        std::size_t first = r.out.find(prompt);
        ASSERT_NE(first, std::string::npos) << choice;
        EXPECT_NE(r.out.find(prompt, first + 1), std::string::npos) << choice;
        EXPECT_EQ(r.out.substr(r.out.size() - kStop.size()), kStop) << choice;
        EXPECT_TRUE(filesIn(work.path()).empty()) << choice;
    }
}

TEST(OutputFile, AnExistingFileIsNeverOverwritten) {
    const std::pair<std::string, const char*> dialogues[] = {
        {"3\nold.txt\nnew.txt\nn\n1,3,2025\n\nTW And\n9\n", " Given file already exists..."},
        {"4\nold.txt\nnew.txt\nn\n1,3,2025\n\nTW And\n9\n", " Given file already exists..."},
        {"5\nold.txt\nnew.txt\n51234.6538\nTW And\n9\n", " The file already exists..."},
    };
    for (const auto& [input, told] : dialogues) {
        DataFixture data;
        TempDir work;
        const std::string precious = "an observer's notes\n";
        std::ofstream(work / "old.txt", std::ios::binary) << precious;
        RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(), .env = kToday});
        expectNoCrash(r, input);
        EXPECT_EQ(r.status, 0) << input << r.err;
        EXPECT_NE(r.out.find(std::string(told) + "\n"), std::string::npos) << input;
        EXPECT_EQ(slurp(work / "old.txt"), precious) << input;
        EXPECT_FALSE(slurp(work / "new.txt").empty()) << input;
    }
}

}  // namespace
}  // namespace nocta::test
