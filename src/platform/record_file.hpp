// Direct-access binary files of fixed-length records, and files that are
// created whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "removal_on_signal.hpp"

namespace nocta {

// Little-endian IEEE 754 doubles, whatever the host's byte order.
double getDoubleLE(const unsigned char* p);
void putDoubleLE(unsigned char* p, double v);

class RecordFile {
public:
    // Nothing when the file cannot be opened for reading.
    static std::unique_ptr<RecordFile> openRead(const std::filesystem::path& path, std::size_t recordLength);

    // Record n (1-based) into out (recordLength bytes); false when the file
    // does not hold the whole record.
    bool read(long long n, std::span<unsigned char> out);
    // The whole file as it was opened, in one read: size() bytes, fewer when
    // it has since been cut short.
    std::vector<unsigned char> readAll();
    long long recordCount() const { return records_; }
    // The file's length in bytes when it was opened.
    std::uintmax_t size() const { return size_; }
    const std::filesystem::path& path() const { return path_; }

private:
    RecordFile(std::filesystem::path path, std::ifstream in, std::size_t length, std::uintmax_t size);
    std::filesystem::path path_;
    std::ifstream in_;
    std::size_t length_;
    std::uintmax_t size_;
    long long records_;
};

// A file written under a temporary name in its final directory and renamed
// into place by commit(); dropped without commit, it leaves nothing behind.
// Which temporary files of earlier runs a new AtomicOutput removes: those
// whose process has ended, or all (the caller holds the lock that every
// writer of the file holds, so no other run is writing one).
enum class StaleParts { ofEndedProcesses, all };

class AtomicOutput {
public:
    // Throws FatalError naming the file when it cannot be created.  The
    // temporary file is removed, too, when SIGINT, SIGTERM or SIGHUP end
    // the program (RemovalOnSignal).
    explicit AtomicOutput(std::filesystem::path finalPath, StaleParts stale = StaleParts::ofEndedProcesses);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    void write(std::span<const unsigned char> bytes);
    void commit();

private:
    std::filesystem::path final_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::unique_ptr<RemovalOnSignal> removeOnSignal_;
};

// A file kept only as a record (no error when it cannot be written): put in
// place whole, as AtomicOutput does, or not at all.  A name that stands for
// anything but a regular file (a symlink, a FIFO, a directory) is left alone
// and never opened or followed.  False when the file was not written.
bool writeRecordFile(const std::filesystem::path& path, std::string_view content) noexcept;

}  // namespace nocta
