// The command line: `nocta` alone starts the menu; `nocta COMMAND ...` runs
// one report without dialogue and ends with 0 on success, 1 for a fault in
// the data (messages as "nocta: <file> line <n>: ..."), 2 for a command line
// that asks for something impossible.  Messages go to stderr only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_dir.hpp"

namespace nocta::cli {

// How the menu was asked for: `nocta [--data-dir DIR] [--charts DIR]
// [--site NAME]`.
struct MenuStart {
    std::optional<std::string> dataDir;
    std::optional<std::filesystem::path> charts;
    std::optional<std::string> site;  // a site of sites.toml (menuSite)
};
// Runs the menu; its status.  FatalErrors it throws end the program with 1.
using MenuRunner = std::function<int(const MenuStart&)>;

// The whole program: the arguments parsed, the menu or a command run, the
// status to exit with.
int commandLineMain(int argc, char** argv, std::string_view version, const MenuRunner& menu);

// The data directory of --data-dir (else NOCTA_DATA, else the default),
// created and filled with the bundled data on first use, which is told on
// stderr in one line.
DataDir openDataDir(const std::optional<std::string>& option);

// The status to end with once standard output is written: output that could
// not be written (nocta > /dev/full) is told on stderr and gives 1.
int finishOutput(int status);

}  // namespace nocta::cli
