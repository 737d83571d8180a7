// A run started with descriptors 0, 1 or 2 closed: no data file may take one
// of those numbers (a year file on descriptor 2 once received the notice
// meant for stderr and was then refused by every later run).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

int runShell(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ClosedDescriptors, NoDataFileTakesTheirNumbers) {
    for (const char* redirections : {">&- 2>&-", "2>&-", "<&- >&- 2>&-", ">&-"}) {
        DataFixture data;
        const std::string context = std::string("night 2031-06-01 ") + redirections;
        const std::string command = "exec '" NOCTA_BINARY "' --data-dir '" + data.path().string() +
                                    "' night 2031-06-01 " + redirections;
        EXPECT_EQ(runShell(command), 0) << context;
        ASSERT_TRUE(fs::exists(data.path() / "2031")) << context;
        EXPECT_EQ(fs::file_size(data.path() / "2031"), 54900u) << context;
        EXPECT_EQ(data.read("2031").find("Creating"), std::string::npos) << context;
        if (fs::exists(data.path() / "lock")) {
            EXPECT_EQ(data.read("lock").find("Creating"), std::string::npos) << context;
        }
        // A later run takes the year file as good.
        RunResult again = runNocta({.dataDir = data.path(), .extraArgs = {"night", "2031-06-01"}});
        EXPECT_EQ(again.status, 0) << context << "\n" << again.err;
    }
}

TEST(ClosedDescriptors, AFullStderrDoesNotFailTheRun) {
    DataFixture data;
    const std::string command =
        "exec '" NOCTA_BINARY "' --data-dir '" + data.path().string() + "' night 2031-06-01 >/dev/null 2>/dev/full";
    EXPECT_EQ(runShell(command), 0);
    EXPECT_EQ(fs::file_size(data.path() / "2031"), 54900u);
}

}  // namespace
}  // namespace nocta::test
