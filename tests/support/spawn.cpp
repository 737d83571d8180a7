/*
 * Forks a child that runs the program with its standard streams on pipes, then feeds and drains
 * them from one poll loop until both outputs close or a SIGKILL is sent. Input and output share
 * the loop because a parent that wrote all its input first could block while the child waits on a
 * full output pipe. The child sets its directory, environment and user before the exec, and a step
 * that fails there shows only as an exit status. unprivilegedUser tries the same user change in a
 * throwaway child, so the test process keeps its own rights.
 */
#include "support/spawn.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#ifndef NOCTA_BINARY
#define NOCTA_BINARY "nocta"
#endif

namespace nocta::test {

namespace {

using Clock = std::chrono::steady_clock;

// The order matters: once the user id is given up, the process may no longer change its groups, so
// setresuid comes last.
bool dropTo(uid_t uid) {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

}  // namespace

std::optional<uid_t> unprivilegedUser() {
    if (::geteuid() != 0) return std::nullopt;
    const uid_t nobody = 65534;
    // Whether that user can reach and run the program from where it was built.
    pid_t pid = ::fork();
    // access() checks with the real user id, which dropTo changes along with the effective one.
    if (pid == 0) _exit(dropTo(nobody) && ::access(NOCTA_BINARY, X_OK) == 0 ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return nobody;
    return std::nullopt;
}

Spawned spawnNocta(const Spawn& s) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (::pipe(inPipe) || ::pipe(outPipe) || ::pipe(errPipe)) throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        // If the child kept its copy of inPipe[1], its standard input would never reach end of
        // file.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
        // Later relative paths, NOCTA_BINARY and dataDir among them, resolve against this
        // directory. Exit status 126 means chdir failed, 125 the user change, 127 the exec.
        if (!s.workDir.empty() && ::chdir(s.workDir.c_str()) != 0) _exit(126);
        ::unsetenv("NOCTA_DATA");
        ::unsetenv("NOCTA_TODAY");
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        for (const auto& [k, v] : s.env) ::setenv(k.c_str(), v.c_str(), 1);
        if (s.asUser && !dropTo(*s.asUser)) _exit(125);
        std::vector<std::string> args{NOCTA_BINARY};
        if (!s.dataDir.empty()) {
            args.push_back("--data-dir");
            args.push_back(s.dataDir.string());
        }
        args.insert(args.end(), s.extraArgs.begin(), s.extraArgs.end());
        std::vector<char*> argv;
        // These pointers reach into the strings of args, so args must not change from here on.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ::signal(SIGPIPE, SIG_IGN);
    ::fcntl(inPipe[1], F_SETFL, O_NONBLOCK);

    Spawned r;
    std::size_t written = 0;
    bool inOpen = true, outOpen = true, errOpen = true;
    if (s.input.empty()) {
        ::close(inPipe[1]);
        inOpen = false;
    }
    auto deadline = Clock::now() + std::chrono::duration<double>(s.timeoutSeconds);
    std::optional<Clock::time_point> killAt;
    while (outOpen || errOpen) {
        std::vector<pollfd> fds;
        if (inOpen) fds.push_back({inPipe[1], POLLOUT, 0});
        if (outOpen) fds.push_back({outPipe[0], POLLIN, 0});
        if (errOpen) fds.push_back({errPipe[0], POLLIN, 0});
        // A kill to come is timed to the millisecond; otherwise the output wakes the loop.
        ::poll(fds.data(), fds.size(), s.killAfter.empty() ? 200 : 1);
        auto now = Clock::now();
        // Searching all the output so far finds a text split over two reads; killAt is set once,
        // so later matches don't postpone the kill.
        if (!s.killAfter.empty() && !killAt && r.out.find(s.killAfter) != std::string::npos)
            killAt = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.killDelaySeconds));
        if (killAt && now >= *killAt && s.killSignal != SIGKILL && !r.killed) {
            ::kill(pid, s.killSignal);
            r.killed = true;
        } else if ((killAt && now >= *killAt && s.killSignal == SIGKILL) || now > deadline) {
            ::kill(pid, SIGKILL);
            // A run stopped by the deadline before killAfter showed has killed false, though its
            // status is 137 (128 + 9) as well.
            r.killed = killAt.has_value();
            break;
        }
        for (auto& p : fds) {
            if (!p.revents) continue;
            if (p.fd == inPipe[1]) {
                ssize_t n = ::write(p.fd, s.input.data() + written, s.input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                // An error such as EPIPE, from a child that ended without reading, gives up the
                // remaining input but keeps collecting output.
                if (n < 0 && errno != EAGAIN) written = s.input.size();
                if (written == s.input.size()) {
                    ::close(inPipe[1]);
                    inOpen = false;
                }
            } else {
                char buf[65536];
                ssize_t n = ::read(p.fd, buf, sizeof buf);
                if (n > 0) {
                    (p.fd == outPipe[0] ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
                } else {
                    ::close(p.fd);
                    (p.fd == outPipe[0] ? outOpen : errOpen) = false;
                }
            }
        }
    }
    if (inOpen) ::close(inPipe[1]);
    if (outOpen) ::close(outPipe[0]);
    if (errOpen) ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

}  // namespace nocta::test
