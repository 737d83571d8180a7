// What every report is handed: the console, the data directory and where
// chart pages go.
#pragma once

#include <filesystem>
#include <optional>

#include "console.hpp"
#include "data_dir.hpp"

namespace nocta {

struct Platform {
    Console& console;
    DataDir data;
    // --charts DIR: every graphics page is also saved as a PNG there.
    std::optional<std::filesystem::path> chartsDir;
};

}  // namespace nocta
