// The files the program makes and keeps: a damaged year file, whatever
// stands as the saved state tmp, a data directory that cannot be written,
// output files that cannot be made, already exist or cannot be written, and
// standard output that cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "ephemeris/day_ephemeris.hpp"
#include "fault_support.hpp"
#include "platform/errors.hpp"
#include "run_in_child.hpp"
#include "support/spawn.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

// A minima table from 1 March 2025: record 60 of the year file 2025 onwards.
const std::string kTable = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n";
const std::map<std::string, std::string> kToday = {{"NOCTA_TODAY", "2025-03-01"}};

TEST(YearFile, AShortFileIsNamedWithHowToRebuildIt) {
    DataFixture made;
    TempDir madeWork;
    ASSERT_EQ(runNocta({.input = kTable, .dataDir = made.path(), .workDir = madeWork.path(), .env = kToday}).status, 0);
    const std::string whole = made.read("2025");
    for (std::size_t size : {0u, 150u * 59 + 75, 54899u}) {
        DataFixture data;
        data.write("2025", whole.substr(0, size));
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

// tmp is only the record of the last state and is never read: whatever
// stands under that name (nothing, a damaged line, a FIFO, a symlink, a
// directory), the year file comes out byte for byte as from a fresh data
// directory, and a name that is no regular file is left as it was (a FIFO
// once made the creation wait forever, a symlink had its target overwritten).
TEST(SavedState, WhateverTmpIsTheYearFileIsTheSame) {
    DataFixture lone;
    TempDir loneWork;
    RunResult first = runNocta({.input = kTable, .dataDir = lone.path(), .workDir = loneWork.path(), .env = kToday});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string reference = lone.read("2025");
    ASSERT_EQ(reference.size(), 54900u);

    TempDir elsewhere;
    const std::string precious = "someone else's file\n";
    enum class Kind { Missing, Empty, Damaged, Fifo, Symlink, Directory };
    const std::pair<Kind, const char*> cases[] = {
        {Kind::Missing, "missing"},   {Kind::Empty, "empty"}, {Kind::Damaged, "a line of asterisks"},
        {Kind::Fifo, "a FIFO"},       {Kind::Symlink, "a symlink to another file"},
        {Kind::Directory, "a directory"},
    };
    for (const auto& [kind, what] : cases) {
        DataFixture data;
        const fs::path tmp = data.path() / "tmp";
        fs::remove(tmp);
        if (kind == Kind::Empty) data.write("tmp", "");
        if (kind == Kind::Damaged) data.write("tmp", std::string(18 * 12, '*') + "\n");
        if (kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0);
        }
        if (kind == Kind::Symlink) {
            std::ofstream(elsewhere / "target", std::ios::binary | std::ios::trunc) << precious;
            fs::create_symlink(elsewhere / "target", tmp);
        }
        if (kind == Kind::Directory) fs::create_directory(tmp);
        TempDir work;
        RunResult r = runNocta(
            {.input = kTable, .dataDir = data.path(), .workDir = work.path(), .env = kToday, .timeoutSeconds = 30});
        expectNoCrash(r, what);
        EXPECT_EQ(r.status, 0) << "tmp " << what << "\n" << r.err;
        EXPECT_TRUE(data.read("2025") == reference) << "tmp " << what << ": the year file differs";
        EXPECT_EQ(slurp(work / "tab.txt"), slurp(loneWork / "tab.txt")) << "tmp " << what;
        auto status = fs::symlink_status(tmp);
        switch (kind) {
            case Kind::Fifo: EXPECT_TRUE(fs::is_fifo(status)) << what; break;
            case Kind::Symlink:
                EXPECT_TRUE(fs::is_symlink(status)) << what;
                EXPECT_EQ(slurp(elsewhere / "target"), precious) << what;
                break;
            case Kind::Directory: EXPECT_TRUE(fs::is_directory(status)) << what; break;
            default:
                // A regular tmp is replaced whole by the last state's line.
                EXPECT_TRUE(fs::is_regular_file(status)) << what;
                EXPECT_EQ(data.read("tmp").size(), 217u) << what;
                EXPECT_EQ(data.read("tmp"), lone.read("tmp")) << what;
        }
        for (const std::string& name : filesIn(data.path()))
            EXPECT_EQ(name.find(".part"), std::string::npos) << what << ": " << name << " left behind";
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

// A read-only data directory that holds every year file needed serves every
// report: the star report once failed on writing tmp and left a cut report.
TEST(DataDirectory, NotWritableWithTheYearFilesThere) {
    std::optional<uid_t> user = unprivilegedUser();
    if (::geteuid() == 0 && !user) GTEST_SKIP() << "no unprivileged user can run the program here";
    const std::string star = "5\nstar.txt\n51234.6538\nTW And\n9\n";
    DataFixture data;
    TempDir writable;
    ASSERT_EQ(runNocta({.input = kTable, .dataDir = data.path(), .workDir = writable.path(), .env = kToday}).status, 0);
    ASSERT_EQ(runNocta({.input = star, .dataDir = data.path(), .workDir = writable.path(), .env = kToday}).status, 0);
    std::set<std::string> before = filesIn(data.path());
    for (const std::string& input : {star, kTable}) {
        TempDir work;
        ::chmod(work.path().c_str(), 0777);
        ::chmod(data.path().c_str(), 0555);
        Spawned s = spawnNocta({.input = input, .dataDir = data.path(), .workDir = work.path(), .env = kToday,
                                .asUser = user});
        ::chmod(data.path().c_str(), 0755);
        RunResult r{s.out, s.err, s.status};
        expectNoCrash(r, input);
        EXPECT_EQ(r.status, 0) << input << r.err;
        EXPECT_EQ(r.err, "") << input;
        const char* output = input == star ? "star.txt" : "tab.txt";
        EXPECT_EQ(slurp(work / output), slurp(writable / output)) << input;
        EXPECT_EQ(filesIn(data.path()), before) << input;
    }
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

// A full disk under an output file: the message names the file, the cut
// file is removed, the status is 1 (once: a cut file and a message naming
// no file).
TEST(OutputFile, AWriteErrorNamesTheFileAndLeavesNoCutFile) {
    DataFixture data;
    TempDir first;
    ASSERT_EQ(runNocta({.input = kTable, .dataDir = data.path(), .workDir = first.path(), .env = kToday}).status, 0);
    const std::pair<std::string, const char*> dialogues[] = {
        {"3\nout.txt\nw\nTW And\n9\n", "observing table of a year"},
        {"4\nout.txt\nw\nRZ Cas\n9\n", "minima table of a year"},
        {"5\nout.txt\n51234.6538\nTW And\n9\n", "star report"},
    };
    for (const auto& [input, what] : dialogues) {
        TempDir work;
        // The year file is there: only the output file (and tmp) are written.
        RunResult r = runTogether({{.input = input, .dataDir = data.path(), .workDir = work.path(), .env = kToday}},
                                  512)[0];
        expectNoCrash(r, what);
        EXPECT_EQ(r.status, 1) << what << "\n" << r.err;
        EXPECT_EQ(r.err, "nocta: out.txt: cannot be written: File too large; the unfinished file is removed\n") << what;
        EXPECT_TRUE(filesIn(work.path()).empty()) << what;
    }
}

// Standard output that cannot be written (nocta > /dev/full) is no success.
TEST(StandardOutput, AWriteErrorEndsWithAMessageAndStatusOne) {
    DataFixture data;
    TempDir work;
    const std::pair<std::string, std::string> runs[] = {
        {"--data-dir '" + data.path().string() + "'", "6\n51234.6538\n\n9\n"},
        {"--data-dir '" + data.path().string() + "'", ""},
        {"--version", ""},
        {"--help", ""},
    };
    for (const auto& [args, input] : runs) {
        std::ofstream(work / "in", std::ios::binary | std::ios::trunc) << input;
        std::string command = "cd '" + work.path().string() + "' && '" + NOCTA_BINARY + "' " + args +
                              " < in > /dev/full 2> err";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 1) << command;
        EXPECT_EQ(slurp(work / "err"), "nocta: standard output: cannot be written: No space left on device\n")
            << command;
    }
}

}  // namespace
}  // namespace nocta::test
