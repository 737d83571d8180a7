// Runs the built program end to end: scripted standard input, a temporary
// data directory and working directory, the whole console output captured.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nocta::test {

// The main menu's question and the program's last line.
inline const std::string kPrompt = "Your choice ==> ";
inline const std::string kStop = "Stop - Program terminated.\n";

// A fresh temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A data directory filled with the bundled data (the source tree's data/);
// files named in `replace` are written with the given content instead, and
// those named in `drop` are removed.
class DataFixture {
public:
    explicit DataFixture(const std::map<std::string, std::string>& replace = {},
                         const std::vector<std::string>& drop = {});
    const std::filesystem::path& path() const { return dir_.path(); }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    TempDir dir_;
};

// A conf.dat of a site line (latitude, longitude west, zone), a night of 10
// hours, the report switch (1: the framed report before the charts) and a
// minimum altitude of 20 degrees.
std::string confDat(const std::string& site, const std::string& reportSwitch = "1");

// The first n lines of the bundled catalogue (7: one night chart page).
std::string bundledStars(int n);

struct Run {
    std::string input{};                        // standard input, as typed
    std::filesystem::path dataDir{};            // passed as --data-dir
    std::filesystem::path workDir{};            // working directory (empty: a new temporary one)
    std::map<std::string, std::string> env{};   // e.g. {"NOCTA_TODAY", "2026-12-20"}
    std::vector<std::string> extraArgs{};       // after --data-dir DIR
    double timeoutSeconds = 120;
};

struct RunResult {
    std::string out;  // standard output
    std::string err;  // standard error
    int status = -1;  // exit status, or 128 + signal
};

RunResult runNocta(const Run& run);

// The console text of the banner of the bundled logo.txt (19 lines, column 1 dropped).
std::string bundledBanner();

// Everything the dynamic loader traced (LD_DEBUG=libs, LD_DEBUG_OUTPUT into
// the directory) for the processes of a run.
std::string loaderTrace(const TempDir& traceDir);

// Contents of a file as bytes.
std::string slurp(const std::filesystem::path& path);

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// The names of the files in a directory.
std::set<std::string> filesIn(const std::filesystem::path& dir);

}  // namespace nocta::test
