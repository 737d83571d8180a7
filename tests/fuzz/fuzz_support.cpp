/*
 * Gives fuzz targets files to work on and a way to fail. Directories handed out here hang off one
 * scratch directory, made on the first call and shared by the whole process, so two users of the
 * same name share a copy. programDirs also changes the working directory and environment of the
 * process, which later runs then keep.
 */
#include "fuzz_support.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifndef NOCTA_SOURCE_DATA
#define NOCTA_SOURCE_DATA "data"
#endif

namespace fs = std::filesystem;

namespace nocta::fuzz {

namespace {

fs::path makeScratch() {
    std::string templ = (fs::temp_directory_path() / "nocta-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so templ holds the real path afterwards.
    if (!::mkdtemp(templ.data())) {
        std::perror("nocta fuzz: mkdtemp");
        std::abort();
    }
    return templ;
}

}  // namespace

const fs::path& scratch() {
    static const fs::path dir = [] {
        fs::path d = makeScratch();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return d;
    }();
    return dir;
}

fs::path copyOfBundledData(const std::string& name) {
    fs::path dir = scratch() / name;
    fs::create_directories(dir);
    // Only top-level regular files are copied; one already there is overwritten.
    for (const auto& e : fs::directory_iterator(NOCTA_SOURCE_DATA))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    return dir;
}

ProgramDirs programDirs(const std::string& name) {
    // The copy comes before the change of directory below, because a relative NOCTA_SOURCE_DATA is
    // resolved against the current one.
    ProgramDirs dirs{copyOfBundledData(name), scratch() / (name + "-work")};
    fs::create_directories(dirs.work);
    fs::current_path(dirs.work);
    ::setenv("NOCTA_TODAY", "2025-03-10", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    return dirs;
}

void emptyDirectory(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

// Keeps a view, not a copy: the bytes must outlive this object.
LinesOf::LinesOf(const std::uint8_t* data, std::size_t size)
    : text_(reinterpret_cast<const char*>(data), size) {}

std::optional<std::string> LinesOf::nextLine() {
    if (at_ >= text_.size()) return std::nullopt;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string line(text_.substr(at_, end - at_));
    // Steps over the newline, so "a\n" gives one line, not a second empty one.
    at_ = end + 1;
    stripLineEnd(line);
    ++line_;
    return line;
}

void require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "nocta fuzz: property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace nocta::fuzz
