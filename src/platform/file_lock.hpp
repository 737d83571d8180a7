// An exclusive lock on a slot of a lock file, held by this object for its
// life (an open-file-description lock: the kernel drops it when the file is
// closed, so a process killed, stopped for good or left a zombie by its
// parent never keeps it past its end, and two threads of one process exclude
// each other as two processes do).
#pragma once

#include <filesystem>
#include <string>

namespace nocta {

class ExclusiveLock {
public:
    // Waits until slot `slot` (0 to kLockSlots - 1) of the file is had, and
    // then writes "process <pid>, <purpose>" into it, so that a run waiting
    // for the same slot for more than about a second can say on stderr who
    // holds it and for what.  The lock file is created when missing; a name
    // that is no regular file (a symlink, a FIFO, a directory) is never
    // opened, and a file that cannot be opened or locked leaves held() false:
    // the caller goes on without the lock.  A lock file that can only be read
    // is locked whole (flock), every slot at once.  The note is cleared when
    // the lock is given up.
    ExclusiveLock(const std::filesystem::path& path, int slot, const std::string& purpose);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    int slot_ = -1;  // the slot noted, when locked by slot
};

// The slots of a lock file, each kLockSlotBytes long.
inline constexpr int kLockSlots = 512;
inline constexpr int kLockSlotBytes = 64;

}  // namespace nocta
