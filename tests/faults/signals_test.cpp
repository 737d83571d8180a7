// A run ended by SIGINT, SIGTERM or SIGHUP while a menu table is written
// over 1988-2099: the unfinished table is removed (a cut one once looked
// complete and its name blocked a retry), no temporary year file of the run
// stays, and the status is 128 + the signal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "fault_support.hpp"
#include "support/spawn.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

const std::string kLongTable = "3\ntab.txt\nn\n1,1,1988\nn\n31,12,2099\nTW And\n9\n";

TEST(Signals, AnInterruptedTableLeavesNoFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        DataFixture data;
        TempDir work;
        Spawned r = spawnNocta({.input = kLongTable,
                                .dataDir = data.path(),
                                .workDir = work.path(),
                                .env = {{"NOCTA_TODAY", "2025-03-01"}},
                                .killAfter = "Creating auxiliary file for  1995",
                                .killDelaySeconds = 0.05,
                                .killSignal = signal});
        const std::string context = std::string("signal ") + strsignal(signal);
        ASSERT_TRUE(r.killed) << context << "\n" << r.out.substr(0, 2000);
        EXPECT_EQ(r.status, 128 + signal) << context << "\n" << r.err;
        EXPECT_FALSE(fs::exists(work / "tab.txt")) << context;
        for (const std::string& name : filesIn(data.path())) {
            EXPECT_EQ(name.find(".part"), std::string::npos) << context << ": " << name;
            // The year files made before the signal are whole.
            if (name.size() == 4 && name.find_first_not_of("0123456789") == std::string::npos) {
                EXPECT_EQ(fs::file_size(data.path() / name), 54900u) << context << ": " << name;
            }
        }
        // The same table can be asked for again at once.
        RunResult again = runNocta({.input = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n",
                                    .dataDir = data.path(),
                                    .workDir = work.path(),
                                    .env = {{"NOCTA_TODAY", "2025-03-01"}}});
        EXPECT_EQ(again.status, 0) << context << "\n" << again.err;
        EXPECT_TRUE(fs::exists(work / "tab.txt")) << context;
    }
}

// A signal the program was started ignoring stays ignored (nohup, a
// background job of a shell without job control).
TEST(Signals, AnIgnoredHangupStaysIgnored) {
    DataFixture data;
    TempDir work;
    const std::string command = "trap '' HUP; cd '" + work.path().string() + "' && printf '3\\ntab.txt\\nn\\n1,1,2025\\nn\\n31,12,2040\\nTW And\\n9\\n' | '" NOCTA_BINARY
                                "' --data-dir '" + data.path().string() +
                                "' > out.txt 2>&1 & pid=$!; sleep 0.1; kill -HUP $pid; wait $pid";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(work / "out.txt");
    EXPECT_TRUE(fs::exists(work / "tab.txt"));
}

}  // namespace
}  // namespace nocta::test
