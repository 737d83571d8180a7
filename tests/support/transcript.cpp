#include "support/transcript.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifndef NOCTA_BINARY
#define NOCTA_BINARY "nocta"
#endif
#ifndef NOCTA_SOURCE_DATA
#define NOCTA_SOURCE_DATA "data"
#endif

namespace fs = std::filesystem;

namespace nocta::test {

TempDir::TempDir() {
    std::string templ = (fs::temp_directory_path() / "nocta-test-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

DataFixture::DataFixture(const std::map<std::string, std::string>& replace, const std::vector<std::string>& drop) {
    for (const auto& e : fs::directory_iterator(NOCTA_SOURCE_DATA))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir_.path() / e.path().filename());
    for (const auto& [name, content] : replace) write(name, content);
    for (const auto& name : drop) fs::remove(dir_.path() / name);
}

void DataFixture::write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_.path() / name, std::ios::binary | std::ios::trunc) << content;
}

std::string DataFixture::read(const std::string& name) const { return slurp(dir_.path() / name); }

std::string bundledBanner() {
    std::ifstream in(fs::path(NOCTA_SOURCE_DATA) / "logo.txt", std::ios::binary);
    std::string line, out;
    for (int i = 0; i < 19 && std::getline(in, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 65) line.resize(65);
        line.append(65 - line.size(), ' ');
        out += line.substr(1) + "\n";
    }
    return out;
}

RunResult runNocta(const Run& run) {
    std::unique_ptr<TempDir> ownWork;
    fs::path work = run.workDir;
    if (work.empty()) {
        ownWork = std::make_unique<TempDir>();
        work = ownWork->path();
    }
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        if (chdir(work.c_str()) != 0) _exit(126);
        unsetenv("NOCTA_DATA");
        unsetenv("NOCTA_TODAY");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        for (const auto& [k, v] : run.env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<std::string> args{NOCTA_BINARY};
        if (!run.dataDir.empty()) {
            args.push_back("--data-dir");
            args.push_back(run.dataDir.string());
        }
        for (const auto& a : run.extraArgs) args.push_back(a);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    signal(SIGPIPE, SIG_IGN);
    fcntl(inPipe[1], F_SETFL, O_NONBLOCK);

    RunResult r;
    std::size_t written = 0;
    bool inOpen = true, outOpen = true, errOpen = true;
    if (run.input.empty()) {
        close(inPipe[1]);
        inOpen = false;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(run.timeoutSeconds);
    while (outOpen || errOpen) {
        std::vector<pollfd> fds;
        if (inOpen) fds.push_back({inPipe[1], POLLOUT, 0});
        if (outOpen) fds.push_back({outPipe[0], POLLIN, 0});
        if (errOpen) fds.push_back({errPipe[0], POLLIN, 0});
        poll(fds.data(), fds.size(), 200);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
        for (auto& p : fds) {
            if (!p.revents) continue;
            if (p.fd == inPipe[1]) {
                ssize_t n = write(p.fd, run.input.data() + written, run.input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                if (n < 0 && errno != EAGAIN) written = run.input.size();
                if (written == run.input.size()) {
                    close(inPipe[1]);
                    inOpen = false;
                }
            } else {
                char buf[65536];
                ssize_t n = read(p.fd, buf, sizeof buf);
                std::string& dest = (p.fd == outPipe[0]) ? r.out : r.err;
                if (n > 0) {
                    dest.append(buf, static_cast<std::size_t>(n));
                } else {
                    close(p.fd);
                    (p.fd == outPipe[0] ? outOpen : errOpen) = false;
                }
            }
        }
    }
    if (inOpen) close(inPipe[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

}  // namespace nocta::test
