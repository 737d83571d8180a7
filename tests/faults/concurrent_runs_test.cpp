// Runs that share one data directory at the same moment, as two terminals or
// a script beside a person do: every run ends well, and every year file is
// made once and holds, byte for byte, what a lone run makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_support.hpp"
#include "run_in_child.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kToday = {{"NOCTA_TODAY", "2026-03-01"}};

// A minima table from the given date to a month later.
std::string table(const std::string& from) { return "4\ntab.txt\nn\n" + from + "\n\nTW And\n9\n"; }
const std::string kStarReport = "5\nstar.txt\n51234.6538\nTW And\n9\n";

struct Scene {
    const char* what;
    std::vector<std::string> inputs;
    bool firstRuns = false;  // the data directory does not exist yet: every run would fill it
};

TEST(ConcurrentRuns, EveryRunEndsWellAndEveryYearFileIsMadeOnceAsByALoneRun) {
    const Scene scenes[] = {
        // Years of their own and shared ones (2027, 2031), and a star report
        // integrating from the state table while the year files are made.
        {"different and shared years beside a star report",
         {table("15,12,2026"), table("15,12,2030"), kStarReport, table("1,3,2027"), table("1,3,2031")}},
        // A new year wanted by every run at once.
        {"one new year for every run", {table("1,3,2031"), table("1,3,2031"), table("1,3,2031"), table("1,3,2031")}},
        // The first runs of all, on a data directory still to be made.
        {"first runs of one new year",
         {table("1,3,2031"), table("1,3,2031"), table("1,3,2031"), table("1,3,2031")},
         true},
    };
    // What lone runs make, one after the other.
    DataFixture lone;
    std::map<std::string, std::string> loneOutput;  // input → its output file
    for (const Scene& scene : scenes)
        for (const std::string& input : scene.inputs) {
            if (loneOutput.count(input)) continue;
            TempDir work;
            RunResult r = runNocta({.input = input, .dataDir = lone.path(), .workDir = work.path(), .env = kToday});
            ASSERT_EQ(r.status, 0) << input << r.err;
            loneOutput[input] = slurp(work / (input == kStarReport ? "star.txt" : "tab.txt"));
        }

    const int kTrials = 6;
    for (const Scene& scene : scenes) {
        for (int trial = 1; trial <= kTrials; ++trial) {
            const std::string context = std::string(scene.what) + ", trial " + std::to_string(trial);
            TempDir home;
            DataFixture prepared;
            const fs::path dir = scene.firstRuns ? home / "nocta" : prepared.path();
            std::vector<std::unique_ptr<TempDir>> works;
            std::vector<test::Run> runs;
            for (const std::string& input : scene.inputs) {
                works.push_back(std::make_unique<TempDir>());
                runs.push_back({.input = input, .dataDir = dir, .workDir = works.back()->path(), .env = kToday});
            }
            std::vector<RunResult> results = runTogether(runs);
            std::string allOutput;
            // The run that made the data directory says so; nothing else is told.
            const std::string made = "nocta: created the data directory " + dir.string() +
                                     "; set your observing site in its conf.dat\n";
            int makers = 0;
            for (std::size_t i = 0; i < results.size(); ++i) {
                const RunResult& r = results[i];
                expectNoCrash(r, context);
                EXPECT_EQ(r.status, 0) << context << ", run " << i << "\n" << r.err;
                if (scene.firstRuns && r.err == made)
                    ++makers;
                else
                    EXPECT_EQ(r.err, "") << context << ", run " << i;
                const std::string file = scene.inputs[i] == kStarReport ? "star.txt" : "tab.txt";
                EXPECT_EQ(slurp(works[i]->path() / file), loneOutput[scene.inputs[i]]) << context << ", run " << i;
                allOutput += r.out;
            }
            EXPECT_EQ(makers, scene.firstRuns ? 1 : 0) << context;
            for (const std::string& name : filesIn(dir)) {
                EXPECT_EQ(name.find(".part"), std::string::npos) << context << ": " << name << " left behind";
                if (name.size() != 4 || name.find_first_not_of("0123456789") != std::string::npos) continue;
                EXPECT_TRUE(slurp(dir / name) == lone.read(name)) << context << ": year file " << name << " differs";
                // Made by one run only: the others waited and used it.
                std::string line = "Creating auxiliary file for  " + name + "\n";
                std::size_t made = 0;
                for (std::size_t at = allOutput.find(line); at != std::string::npos; at = allOutput.find(line, at + 1))
                    ++made;
                EXPECT_EQ(made, 1u) << context << ": year file " << name;
            }
            // tmp holds one whole line of a last state.
            EXPECT_EQ(slurp(dir / "tmp").size(), 217u) << context;
        }
    }
}

}  // namespace
}  // namespace nocta::test
