// Runs the built program where the shared transcript runner cannot: killed
// at a chosen moment after a text shows on its output, or as an unprivileged
// user (so that a directory without write permission stops even a root CI).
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
    std::filesystem::path dataDir{};
    std::filesystem::path workDir{};
    std::map<std::string, std::string> env{};
    // SIGKILL this long after killAfter first shows on standard output.
    std::string killAfter{};
    double killDelaySeconds = 0;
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
