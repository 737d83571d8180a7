// Shared pieces of the fuzz targets: a scratch directory that lives for the
// whole fuzzing run, a copy of the bundled data directory, the input split
// into text lines, and an output stream that keeps nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "platform/list_read.hpp"

namespace nocta::fuzz {

// A directory under the system's temporary directory, removed at exit.
const std::filesystem::path& scratch();

// A fresh directory under scratch() holding a copy of the bundled data.
std::filesystem::path copyOfBundledData(const std::string& name);

// The data and working directories of a target that runs the whole program:
// a copy of the bundled data named `name`, a working directory `name`-work
// made the current one, a fixed today and no window for the charts.
struct ProgramDirs {
    std::filesystem::path data, work;
};
ProgramDirs programDirs(const std::string& name);

// Removes everything inside dir (the files a run left behind).
void emptyDirectory(const std::filesystem::path& dir);

// The fuzz input as text lines, as a file or the console would give them.
class LinesOf : public LineSource {
public:
    LinesOf(const std::uint8_t* data, std::size_t size);
    std::optional<std::string> nextLine() override;
    int lineNumber() const override { return line_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 0;
};

// Discards what is written; the reports' output is not what is under test.
class NullStream : public std::ostream {
public:
    NullStream() : std::ostream(&buf_) {}

private:
    struct Buf : std::streambuf {
        int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } buf_;
};

// Stops the run with a message when a property of the result does not hold
// (libFuzzer then keeps the input as a crash).
void require(bool holds, std::string_view what);

}  // namespace nocta::fuzz
