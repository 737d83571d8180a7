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
    // --charts DIR: every graphics page is saved as a PNG there, none shown in a window.
    std::optional<std::filesystem::path> chartsDir;
};

}  // namespace nocta
