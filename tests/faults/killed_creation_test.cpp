// A year-file creation killed (SIGKILL) at points spread over the whole
// creation never leaves a year file that a later run takes: the later run
// makes the file again, its table is the table of an uninterrupted run, and
// the killed run's temporary file is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "fault_support.hpp"
#include "support/spawn.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

const std::string kTable = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n";
const std::map<std::string, std::string> kToday = {{"NOCTA_TODAY", "2025-03-01"}};
const std::string kCreating = "Creating auxiliary file for  2025";

TEST(KilledCreation, NeverLeavesAYearFileThatALaterRunTakes) {
    // The uninterrupted run, and how long it takes from the creation line on.
    DataFixture reference;
    TempDir refWork;
    auto start = std::chrono::steady_clock::now();
    Spawned whole = spawnNocta({.input = kTable, .dataDir = reference.path(), .workDir = refWork.path(), .env = kToday});
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_NE(whole.out.find(kCreating), std::string::npos);
    const std::string yearFile = reference.read("2025");
    const std::string table = slurp(refWork / "tab.txt");
    ASSERT_EQ(yearFile.size(), 54900u);
    ASSERT_FALSE(table.empty());

    std::mt19937 random(20250301);
    std::uniform_real_distribution<double> jitter(0.0, 1.0);
    const int kPoints = 12;
    int killedInside = 0;
    for (int i = 0; i < kPoints; ++i) {
        double delay = seconds * (i + jitter(random)) / kPoints;
        DataFixture data;
        TempDir work;
        Spawned killed = spawnNocta({.input = kTable, .dataDir = data.path(), .workDir = work.path(), .env = kToday,
                                     .killAfter = kCreating, .killDelaySeconds = delay});
        std::string context = "killed " + std::to_string(delay) + " s after the creation line";
        if (killed.killed && !fs::exists(data.path() / "2025")) ++killedInside;
        // A year file there is whole.
        if (fs::exists(data.path() / "2025")) {
            EXPECT_EQ(data.read("2025"), yearFile) << context;
        }


        TempDir again;
        Spawned later = spawnNocta({.input = kTable, .dataDir = data.path(), .workDir = again.path(), .env = kToday});
        EXPECT_EQ(later.status, 0) << context << "\n" << later.err;
        EXPECT_EQ(later.err, "") << context;
        EXPECT_EQ(data.read("2025"), yearFile) << context;
        EXPECT_EQ(slurp(again / "tab.txt"), table) << context;
        // Nor is the killed run's temporary file left for good.
        for (const std::string& name : filesIn(data.path()))
            EXPECT_FALSE(name.rfind("2025", 0) == 0 && name != "2025") << "left behind: " << name << ", " << context;
    }
    // Some kills must have fallen inside the creation, or the test shows nothing.
    EXPECT_GE(killedInside, 2) << "the creation ran out before the kills; " << seconds << " s";
}

}  // namespace
}  // namespace nocta::test
