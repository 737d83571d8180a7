// A scratch data directory for a benchmark: the bundled data copied as a
// first run copies it (DataDir::install), with the year files of some years
// built when asked, and removed at the end of its scope.  Its name holds the
// benchmark's and the process id, so that runs side by side keep apart.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ephemeris/year_file.hpp"
#include "platform/data_dir.hpp"

namespace nocta::bench {

class ScratchData {
public:
    explicit ScratchData(const std::string& bench)
        : dir_(std::filesystem::temp_directory_path() /
               ("nocta-" + bench + "-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_.root());
        DataDir::install(dir_.root(), NOCTA_SOURCE_DATA);
    }
    // With the year files of firstYear to lastYear built.
    ScratchData(const std::string& bench, int firstYear, int lastYear) : ScratchData(bench) {
        for (int year = firstYear; year <= lastYear; ++year) ensureYearFile(dir_, year);
    }
    ~ScratchData() { std::filesystem::remove_all(dir_.root()); }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    const DataDir& dir() const { return dir_; }
    const std::filesystem::path& root() const { return dir_.root(); }

private:
    DataDir dir_;
};

}  // namespace nocta::bench
