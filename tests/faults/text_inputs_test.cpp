// Inputs that are no file of lines: a sites.toml that is a FIFO or a
// device, an --at-file or a convert input of one endless line, and the
// byte-order mark an editor puts at the start of a list of moments.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

TEST(TextInputs, ASitesFileThatIsNoRegularFileIsRefused) {
    DataFixture data;
    fs::remove(data.path() / "sites.toml");
    ASSERT_EQ(::mkfifo((data.path() / "sites.toml").c_str(), 0600), 0);
    RunResult fifo = runNocta({.dataDir = data.path(), .extraArgs = {"night", "2025-03-01", "--site", "home"},
                               .timeoutSeconds = 10});
    expectFatal(fifo, "sites.toml: is not a regular file", "a FIFO");
    DataFixture big;
    big.write("sites.toml", std::string(2 << 20, '#'));
    RunResult huge = runNocta({.dataDir = big.path(), .extraArgs = {"night", "2025-03-01", "--site", "home"}});
    expectFatal(huge, "sites.toml: holds 2097152 bytes, more than", "2 MB");
}

TEST(TextInputs, AnEndlessLineIsReadNoFurther) {
    DataFixture data;
    TempDir work;
    // /dev/zero is an endless line of NUL bytes.
    RunResult star = runNocta({.dataDir = data.path(),
                               .extraArgs = {"star", "TW And", "--at-file", "/dev/zero"},
                               .timeoutSeconds = 20});
    EXPECT_EQ(star.status, 2) << star.err;
    EXPECT_NE(star.err.find("--at-file \"/dev/zero\" line 1 is longer than 65536 bytes"), std::string::npos)
        << star.err;
    RunResult convert = runNocta({.input = std::string(200000, '1') + "\n2001-12-12\n",
                                  .extraArgs = {"convert", "--format", "json"}});
    EXPECT_EQ(convert.status, 2) << convert.err;
    EXPECT_EQ(convert.out, "");
    EXPECT_NE(convert.err.find("standard input line 1: longer than 65536 bytes"), std::string::npos) << convert.err;
}

TEST(TextInputs, AByteOrderMarkStartsNoMoment) {
    DataFixture data;
    TempDir work;
    std::ofstream(work / "at.txt") << "\xEF\xBB\xBF" "2025-03-01T20:00\r2025-03-01T21:00\r";
    RunResult star = runNocta({.dataDir = data.path(), .workDir = work.path(),
                               .extraArgs = {"star", "TW And", "--at-file", "at.txt", "--format", "csv"}});
    EXPECT_EQ(star.status, 0) << star.err;
    EXPECT_EQ(linesOf(star.out).size(), 3u) << star.out;  // the header and two moments
    RunResult plain = runNocta({.input = "2001-12-12\n", .extraArgs = {"convert"}});
    RunResult marked = runNocta({.input = "\xEF\xBB\xBF" "2001-12-12\r\n", .extraArgs = {"convert"}});
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, plain.out);
}

}  // namespace
}  // namespace nocta::test
