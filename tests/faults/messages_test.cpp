// Messages stay whole whatever a file held: a NUL byte once cut the message
// short; a failed write of minima names the system's reason.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

std::string bundled(const std::string& name) { return slurp(fs::path(NOCTA_SOURCE_DATA) / name); }

TEST(Messages, ANulByteIsShownEscapedAndTheMessageWhole) {
    using namespace std::string_literals;
    std::string catalogue = bundled("KATALOG.DAT");
    catalogue.replace(catalogue.find('\n') + 20, 1, "\0"s);  // in the second star's declination
    struct Case {
        const char* file;
        std::string content;
        std::vector<std::string> args;
        std::string told;
    };
    const Case cases[] = {
        {"conf.dat", "49.5, we\0st, 1\n10\n1\n20\n"s, {"night", "2025-03-10"},
         "conf.dat line 1: \"we\\x00st\" is not a number\n"},
        {"preces.dat", "0.64061613888888891 0.0000838\0x 0.0000049\n"s + bundled("preces.dat"),
         {"star", "TW And", "--at", "2025-03-10T20:00"}, "preces.dat line 1: \"0.0000838\\x00x\" is not a number\n"},
        {"KATALOG.DAT", catalogue, {"star", "nobody", "--at", "2025-03-10T20:00"}, "KATALOG.DAT line 2: "},
    };
    for (const Case& c : cases) {
        DataFixture data({{c.file, c.content}});
        RunResult r = runNocta({.dataDir = data.path(), .extraArgs = c.args});
        expectFatal(r, c.told, c.file);
        EXPECT_EQ(r.err.find('\0'), std::string::npos) << c.file;
        // The expected text for this file stops before the quoted field, so the escape is checked
        // on its own.
        if (std::string(c.file) == "KATALOG.DAT") {
            EXPECT_NE(r.err.find("\\x00"), std::string::npos) << r.err;
        }
    }
}

TEST(Messages, AFailedWriteOfMinimaNamesTheReason) {
    DataFixture data;
    // Makes the 2025 year file beforehand, so it is already there for the minima runs.
    ASSERT_EQ(runNocta({.dataDir = data.path(), .extraArgs = {"night", "2025-03-10"}}).status, 0);
    for (const char* format : {"text", "csv", "json", "ics"}) {
        // Every write to /dev/full fails with ENOSPC. Standard error goes to a file in the
        // fixture, emptied by the shell on each pass.
        const std::string command = "'" NOCTA_BINARY "' --data-dir '" + data.path().string() +
                                    "' minima --from 2025-03-10 --to 2025-03-20 --format " + format +
                                    " > /dev/full 2> '" + (data.path() / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 1) << format;
        EXPECT_EQ(data.read("err.txt"), "nocta: standard output: cannot be written: No space left on device\n")
            << format;
    }
}

}  // namespace
}  // namespace nocta::test
