#include "file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

namespace nocta {

namespace {

using Clock = std::chrono::steady_clock;

// How long a run waits in silence before it says whom it waits for.
constexpr auto kQuietWait = std::chrono::seconds(1);
constexpr auto kRetry = std::chrono::milliseconds(10);

struct flock slotRange(int slot) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(slot) * kLockSlotBytes;
    range.l_len = kLockSlotBytes;
    return range;
}

// What the holder of the slot wrote there, as one line.
std::string holderText(int fd, int slot) {
    char text[kLockSlotBytes + 1] = {};
    ssize_t n = ::pread(fd, text, kLockSlotBytes, static_cast<off_t>(slot) * kLockSlotBytes);
    std::string out(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    out = out.substr(0, out.find('\0'));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out.empty() ? "another process" : out;
}

}  // namespace

ExclusiveLock::ExclusiveLock(const std::filesystem::path& path, int slot, const std::string& purpose) {
    // O_NONBLOCK only keeps a FIFO from stalling the open.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    bool whole = false;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0666);
    if (fd < 0) {
        // A lock file left read-only is locked just as well, whole.
        fd = ::open(path.c_str(), O_RDONLY | flags);
        whole = true;
    }
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || slot < 0 || slot >= kLockSlots) {
        ::close(fd);
        return;
    }
    const auto start = Clock::now();
    bool told = false;
    struct flock range = slotRange(slot);
    while (true) {
        int r = whole ? ::flock(fd, LOCK_EX | (told ? 0 : LOCK_NB)) : ::fcntl(fd, told ? F_OFD_SETLKW : F_OFD_SETLK, &range);
        if (r == 0) break;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EACCES && errno != EWOULDBLOCK) {
            ::close(fd);
            return;
        }
        if (Clock::now() - start >= kQuietWait) {
            // Told once; from then on the wait blocks.  A message that
            // cannot be written changes nothing.
            std::cerr << "nocta: waiting for " << (whole ? std::string("another process") : holderText(fd, slot))
                      << " (the lock " << path.string() << ")" << std::endl;
            std::cerr.clear();
            told = true;
            continue;
        }
        std::this_thread::sleep_for(kRetry);
    }
    if (!whole) {
        char text[kLockSlotBytes] = {};
        std::snprintf(text, sizeof text, "process %ld, %s", static_cast<long>(::getpid()), purpose.c_str());
        // Only a note for whoever waits: a failed write changes nothing.
        ssize_t written = ::pwrite(fd, text, sizeof text, range.l_start);
        (void)written;
        slot_ = slot;
    }
    fd_ = fd;
}

ExclusiveLock::~ExclusiveLock() {
    if (fd_ < 0) return;
    // The note is cleared, so that the file names no process after it.
    if (slot_ >= 0) {
        const char none[kLockSlotBytes] = {};
        ssize_t written = ::pwrite(fd_, none, sizeof none, static_cast<off_t>(slot_) * kLockSlotBytes);
        (void)written;
    }
    ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace nocta
