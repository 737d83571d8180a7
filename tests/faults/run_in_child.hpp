// Runs of the program from child processes of the test: several at one
// moment, or under a limit on the size of the files it writes.  Each child
// calls runNocta (so the runner is only ever used by one thread of a
// process) and hands its result back through files.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/transcript.hpp"

namespace nocta::test {

// Starts all the runs at one moment and gives their results in order.  With
// a fileSizeLimit, the program may write no file longer than that many bytes
// (a write beyond fails as on a full disk).
inline std::vector<RunResult> runTogether(const std::vector<Run>& runs,
                                          std::optional<rlim_t> fileSizeLimit = std::nullopt) {
    TempDir results;
    int gate[2];
    if (::pipe(gate) != 0) throw std::runtime_error("pipe failed");
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            ::close(gate[1]);
            char c;
            while (::read(gate[0], &c, 1) < 0 && errno == EINTR) {
            }
            rlimit before{};
            ::getrlimit(RLIMIT_FSIZE, &before);
            if (fileSizeLimit) {
                rlimit limited = before;
                limited.rlim_cur = *fileSizeLimit;
                ::setrlimit(RLIMIT_FSIZE, &limited);
                std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails with EFBIG
            }
            RunResult r = runNocta(runs[i]);
            ::setrlimit(RLIMIT_FSIZE, &before);
            const std::string base = (results / std::to_string(i)).string();
            std::ofstream(base + ".out", std::ios::binary) << r.out;
            std::ofstream(base + ".err", std::ios::binary) << r.err;
            std::ofstream(base + ".status") << r.status;
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // opens the gate: every child reads the end of the pipe
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    std::vector<RunResult> out(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string base = (results / std::to_string(i)).string();
        out[i].out = slurp(base + ".out");
        out[i].err = slurp(base + ".err");
        std::ifstream(base + ".status") >> out[i].status;
    }
    return out;
}

}  // namespace nocta::test
