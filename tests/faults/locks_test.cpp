// Year-file locks and what runs ended early leave: a run stopped while it
// makes one year holds up no other year, a run that waits for it says after
// about a second whom it waits for, and the temporary files of runs that
// have ended (zombies not yet reaped included) are cleaned up by the next.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ephemeris/year_file.hpp"
#include "fault_support.hpp"
#include "platform/file_lock.hpp"
#include "support/spawn.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

RunResult night(const DataFixture& data, const std::string& date) {
    return runNocta({.dataDir = data.path(), .extraArgs = {"night", date}});
}

TEST(Locks, AStoppedMakerOfOneYearHoldsUpNoOther) {
    DataFixture data;
    // This process stands for a maker of 2040 stopped with the lock held.
    auto held = std::make_unique<ExclusiveLock>(data.path() / "lock", yearLockSlot(2040), "making the year file 2040");
    ASSERT_TRUE(held->held());
    const auto start = Clock::now();
    RunResult other = night(data, "2030-06-01");
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.err.find("waiting"), std::string::npos) << other.err;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));

    // A run that needs 2040 waits, says for whom after about a second, and
    // goes on when the lock is given up.
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));  // well past the second of silence
        held.reset();
    });
    RunResult waiting = night(data, "2040-06-01");
    release.join();
    EXPECT_EQ(waiting.status, 0) << waiting.err;
    EXPECT_NE(waiting.err.find("nocta: waiting for process " + std::to_string(::getpid()) +
                               ", making the year file 2040 (the lock "),
              std::string::npos)
        << waiting.err;
    EXPECT_EQ(fs::file_size(data.path() / "2040"), 54900u);
}

// A child that ends at once and is left unreaped: a zombie.
pid_t zombie() {
    pid_t pid = ::fork();
    if (pid == 0) _exit(0);
    // Wait until it has ended, without reaping it.
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    return pid;
}

TEST(Locks, WhatAnEndedRunLeftIsCleanedByTheNext) {
    const pid_t gone = zombie();
    DataFixture data;
    // A temporary year file of a maker that has ended (a zombie still
    // counts as ended), and one of this very process holding no lock.
    const fs::path zombiePart = data.path() / ("2040.part" + std::to_string(gone));
    const fs::path livePart = data.path() / ("2040.part" + std::to_string(::getpid()));
    std::ofstream(zombiePart) << "cut";
    std::ofstream(livePart) << "cut";
    RunResult r = night(data, "2040-06-01");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(zombiePart));
    EXPECT_FALSE(fs::exists(livePart));
    EXPECT_EQ(fs::file_size(data.path() / "2040"), 54900u);

    // A data directory half filled by a first run that has ended.
    TempDir home;
    const fs::path root = home / "nocta", half = home / ("nocta.new" + std::to_string(gone));
    fs::create_directories(half);
    std::ofstream(half / "conf.dat") << "49.5";
    // One of a first run still at work (this process) stays.
    const fs::path working = home / ("nocta.new" + std::to_string(::getpid()));
    fs::create_directories(working);
    RunResult first = runNocta({.dataDir = root, .extraArgs = {"night", "2025-03-01"}});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_FALSE(fs::exists(half));
    EXPECT_TRUE(fs::exists(working));
    EXPECT_TRUE(fs::exists(root / "conf.dat"));
    ::waitpid(gone, nullptr, 0);
}

}  // namespace
}  // namespace nocta::test
