// An exclusive lock on a file, held by the process for the life of the
// object (flock: the kernel drops it when the process ends, killed or not).
#pragma once

#include <filesystem>

namespace nocta {

class ExclusiveLock {
public:
    // Waits until the lock is had.  The lock file is created when missing; a
    // name that is no regular file (a symlink, a FIFO, a directory) is never
    // opened, and a file that cannot be opened or locked leaves held() false:
    // the caller goes on without the lock.
    explicit ExclusiveLock(const std::filesystem::path& path);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace nocta
