#include "removal_on_signal.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace nocta {

namespace {

constexpr int kSlots = 64;
constexpr std::size_t kPathBytes = 4096;

// A slot is free (0), being filled (1) or holds a name to remove (2).
std::atomic<int> slotState[kSlots];
char slotPath[kSlots][kPathBytes];

static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void removeAndEnd(int signal) {
    for (int i = 0; i < kSlots; ++i)
        if (slotState[i].load() == 2) ::unlink(slotPath[i]);
    // Ended by the signal itself, so that a shell running the program sees
    // it was interrupted (status 128 + the signal) and stops its script too.
    ::signal(signal, SIG_DFL);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

}  // namespace

void removeRegisteredFilesOnEndingSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        ::sigfillset(&action.sa_mask);  // one handler at a time
        ::sigaction(signal, &action, nullptr);
    }
}

RemovalOnSignal::RemovalOnSignal(const std::filesystem::path& path) {
    const std::string& name = path.native();
    if (name.empty() || name.size() >= kPathBytes || name.find('\0') != std::string::npos) return;
    for (int i = 0; i < kSlots; ++i) {
        int free = 0;
        if (!slotState[i].compare_exchange_strong(free, 1)) continue;
        std::memcpy(slotPath[i], name.c_str(), name.size() + 1);
        slotState[i].store(2);
        slot_ = i;
        return;
    }
}

void RemovalOnSignal::release() {
    if (slot_ < 0) return;
    slotState[slot_].store(0);
    slot_ = -1;
}

}  // namespace nocta
