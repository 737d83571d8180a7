// nocta plan as a program: the file it writes where, what it refuses, and
// which libraries it loads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

const std::map<std::string, std::string> kToday{{"NOCTA_TODAY", "2027-01-12"}};

RunResult plan(const DataFixture& data, const TempDir& work, std::vector<std::string> args,
               std::map<std::string, std::string> env = kToday) {
    args.insert(args.begin(), "plan");
    return runNocta({.dataDir = data.path(), .workDir = work.path(), .env = std::move(env), .extraArgs = args});
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlanCommand, WritesTheFileNamedRelativeToTheWorkingDirectoryInEachFormat) {
    DataFixture data;
    TempDir work;
    struct Case {
        std::string format, file, starts;
    };
    const Case cases[] = {
        {"html", "tonight.html", "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\""},
        {"svg", "tonight.svg", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "},
        {"png", "tonight.png", "\x89PNG\r\n\x1a\n"},
    };
    for (const Case& c : cases) {
        // A file already there is replaced: the command line asks nothing.
        std::ofstream(work.path() / c.file) << "old";
        const RunResult r = plan(data, work, {"RZ Cas", "--format", c.format, "--out", c.file});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(fileText(work.path() / c.file).rfind(c.starts, 0), 0u) << c.format;
    }
    EXPECT_NE(fileText(work.path() / "tonight.html").find("RZ Cas"), std::string::npos);
}

TEST(PlanCommand, ACommandLineThatAsksTheImpossibleOrAFileThatCannotBeWrittenLeavesNoFile) {
    DataFixture data;
    TempDir work;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string told;
    };
    const Case cases[] = {
        {{"2027-01-12", "--from", "2027-01-13", "--out", "p.html"}, 2, "give one of them"},
        {{"2027-02-30", "--out", "p.html"}, 2, "2027-02-30"},
        {{"No Such", "--out", "p.html"}, 2, "No Such"},
        {{"--format", "pdf", "--out", "p.html"}, 2, "pdf"},
        {{"--min-fraction", "0.3", "--out", "p.html"}, 2, "--rule partial"},
        {{"2027-01-12"}, 2, "--out"},
        {{"--to", "2027-01-19", "--format", "png", "--out", "p.png"}, 2, "at most 7 nights, not 8"},
        {{"--out", "no/such/dir/p.html"}, 1, "p.html: cannot be created"},
        {{"--format", "png", "--out", "no/such/dir/p.html"}, 1, "p.html: cannot be created"},
    };
    for (const Case& c : cases) {
        const RunResult r = plan(data, work, c.args);
        EXPECT_EQ(r.status, c.status) << ::testing::PrintToString(c.args) << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(std::filesystem::is_empty(work.path())) << ::testing::PrintToString(c.args);
    }
}

TEST(PlanCommand, LibrsvgIsLoadedOnlyForAPngPicture) {
    DataFixture data;
    TempDir work;
    for (const std::string format : {"html", "svg", "png"}) {
        TempDir trace;
        std::map<std::string, std::string> env = kToday;
        env["LD_DEBUG"] = "libs";
        env["LD_DEBUG_OUTPUT"] = (trace / "ld").string();
        const RunResult r = plan(data, work, {"bet Per", "--format", format, "--out", "p." + format}, env);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string loaded = loaderTrace(trace);
        ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "no loader trace";
        EXPECT_EQ(loaded.find("librsvg") != std::string::npos, format == "png") << format;
    }
}

}  // namespace
}  // namespace nocta::test
