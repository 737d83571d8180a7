// Runs the built program as a child process: its standard input written
// from a string, its standard output and error captured.  Beyond what the
// transcripts need (runNocta), a run can be killed at a chosen moment after
// a text shows on its output, or run as an unprivileged user (so that a
// directory without write permission stops even a root CI).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nocta::test {

struct Spawn {
    std::string input{};
    std::filesystem::path dataDir{};           // passed as --data-dir (not when empty)
    std::filesystem::path workDir{};           // working directory (empty: this one)
    std::map<std::string, std::string> env{};  // set after NOCTA_DATA, NOCTA_TODAY and the display are cleared
    std::vector<std::string> extraArgs{};      // after --data-dir DIR
    // SIGKILL this long after killAfter first shows on standard output.
    std::string killAfter{};
    double killDelaySeconds = 0;
    // The signal sent then; a signal other than SIGKILL leaves the run to
    // end by itself, its output read to the end.
    int killSignal = 9;
    // Run with this user and group id (only when the test runs as root).
    std::optional<uid_t> asUser{};
    double timeoutSeconds = 120;
};

struct Spawned {
    std::string out, err;
    int status = -1;      // exit status, or 128 + signal
    bool killed = false;  // the test's SIGKILL ended it
};

Spawned spawnNocta(const Spawn& spawn);

// The user id to drop to, when there is one that can run the program here.
std::optional<uid_t> unprivilegedUser();

}  // namespace nocta::test
