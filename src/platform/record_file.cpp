/*
 * Reads fixed-length records by number and writes files that appear under their final name only
 * when complete. RecordFile takes its size and record count once, at opening, and checks later
 * reads against them. AtomicOutput must be used in the order construct, write, commit: bytes go to
 * a temporary file beside the target, and commit renames it into place. An open fd_ marks
 * uncommitted output, which the destructor removes. writeRecordFile wraps that sequence and turns
 * its exceptions into false.
 */
#include "record_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "errors.hpp"
#include "processes.hpp"

namespace nocta {

double getDoubleLE(const unsigned char* p) {
    std::uint64_t u = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&u, p, sizeof u);
    } else {
        for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
    }
    return std::bit_cast<double>(u);
}

void putDoubleLE(unsigned char* p, double v) {
    auto u = std::bit_cast<std::uint64_t>(v);
    // Byte i takes bits 8i to 8i+7: 1.0 is 0x3FF0000000000000, so p[7] is 0x3F, p[6] is 0xF0 and
    // the rest are 0.
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

RecordFile::RecordFile(std::filesystem::path path, std::ifstream in, std::size_t length, std::uintmax_t size)
    : path_(std::move(path)),
      in_(std::move(in)),
      length_(length),
      size_(size),
      records_(static_cast<long long>(size / length)) {}

// recordLength must not be zero, as the constructor divides by it. A partial record at the end is
// not counted: 250 bytes in records of 100 give 2.
std::unique_ptr<RecordFile> RecordFile::openRead(const std::filesystem::path& path, std::size_t recordLength) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    return std::unique_ptr<RecordFile>(
        new RecordFile(path, std::move(in), recordLength, size));
}

bool RecordFile::read(long long n, std::span<unsigned char> out) {
    if (n < 1 || n > records_ || out.size() < length_) return false;
    // An earlier short read leaves the stream in a failed state, in which seekg would do nothing.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>((n - 1) * static_cast<long long>(length_)));
    in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(length_));
    return static_cast<std::size_t>(in_.gcount()) == length_;
}

std::vector<unsigned char> RecordFile::readAll() {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size_));
    in_.clear();
    in_.seekg(0);
    in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in_.gcount()));
    return bytes;
}

namespace {

// Removes the temporary files "<name>.part<pid>" left by runs that ended
// before they could clean up: every one, or those whose process has ended.
void removeStaleParts(const std::filesystem::path& finalPath, StaleParts which) {
    const std::string prefix = finalPath.filename().string() + ".part";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(finalPath.parent_path(), ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string pid = name.substr(prefix.size());
        // Nine digits at most keep std::stol in range, and a suffix with any other character, such
        // as ".part12a", is not taken for a process number.
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
        if (which == StaleParts::all || processEnded(std::stol(pid))) ::unlink(entry.path().c_str());
    }
}

}  // namespace

AtomicOutput::AtomicOutput(std::filesystem::path finalPath, StaleParts stale) : final_(std::move(finalPath)) {
    removeStaleParts(final_, stale);
    temp_ = final_;
    // The process number keeps concurrent runs apart, but within one process two outputs for the
    // same path would share this name.
    temp_ += ".part" + std::to_string(::getpid());
    // Registered before it exists: a signal between the two must not leave it.
    removeOnSignal_ = std::make_unique<RemovalOnSignal>(temp_);
    // O_TRUNC empties a leftover that carries this same process number; O_NOFOLLOW makes the open
    // fail if the name is a symlink.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ < 0)
        throw dataError(final_, 0, std::string("cannot be created: ") + std::strerror(errno));
}

AtomicOutput::~AtomicOutput() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void AtomicOutput::write(std::span<const unsigned char> bytes) {
    const unsigned char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop advances by n; a call interrupted
        // by a signal is repeated.
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw dataError(final_, 0, std::string("cannot be written: ") + std::strerror(errno));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void AtomicOutput::commit() {
    // The data is forced to disk before the rename, so that a crash cannot leave the final name on
    // a file whose contents were never stored.
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
        fd_ = -1;
        ::unlink(temp_.c_str());
        throw dataError(final_, 0, std::string("cannot be written: ") + std::strerror(errno));
    }
    fd_ = -1;
    if (::rename(temp_.c_str(), final_.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        int e = errno;
        ::unlink(temp_.c_str());
        throw dataError(final_, 0, std::string("cannot be created: ") + std::strerror(e));
    }
    // Released only after the rename; any earlier, a signal could leave the temporary file behind.
    removeOnSignal_.reset();
}

bool writeRecordFile(const std::filesystem::path& path, std::string_view content) noexcept {
    struct stat st {};
    // lstat examines the name itself rather than a symlink's target; a name that does not exist
    // yet passes and is created.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    try {
        AtomicOutput out(path);
        out.write({reinterpret_cast<const unsigned char*>(content.data()), content.size()});
        out.commit();  // rename: a symlink put there meanwhile is replaced, never followed
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace nocta
