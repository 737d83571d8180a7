// Any conf.dat driven into every report and command that takes its site: the
// menu's nightly report, year chart, observing table and star report, and
// the commands night, tonight, minima, star and chart.  A site is used or
// refused with a message; a real turned into an integer out of range (a
// longitude of 1e20 once was) is undefined behaviour that the sanitizers of
// the fuzzing build report.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "fuzz_support.hpp"
#include "menu/main_menu.hpp"
#include "platform/errors.hpp"
#include "platform/platform.hpp"

using namespace nocta;
namespace fs = std::filesystem;

namespace {

fs::path dataDir, workDir;

// One pass through each menu choice that reads the site.
const char* const kMenu =
    "1\n\n\n\n\n\n\n\n\nn\n"
    "2\n\n\n\n\n\n\n"
    "3\nt.txt\n\n\nTW And\n"
    "5\nr.txt\n51234.6538\nTW And\n"
    "7\n";

int command(std::vector<std::string> args) {
    args.insert(args.begin(), {"nocta", "--data-dir", dataDir.string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return cli::commandLineMain(static_cast<int>(args.size()), argv.data(), "fuzz",
                                [](const cli::MenuStart&) { return 0; });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fuzz::ProgramDirs dirs = fuzz::programDirs("site-commands");
    dataDir = dirs.data;
    workDir = dirs.work;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (dataDir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    std::ofstream(dataDir / "conf.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    fuzz::NullStream out;
    std::streambuf* const cout = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const cerr = std::cerr.rdbuf(out.rdbuf());
    {
        std::istringstream in(kMenu);
        Console console(in, out);
        Platform platform{console, DataDir(dataDir), std::nullopt};
        try {
            mainMenu(platform);
        } catch (const EndOfInput&) {
        } catch (const FatalError&) {
        }
    }
    const std::vector<std::vector<std::string>> commands = {
        {"night", "2025-03-10"},
        {"tonight"},
        {"minima", "--from", "2025-03-10", "--to", "2025-03-12"},
        {"star", "TW And", "--at", "2025-03-10T20:00"},
        {"chart", "night", "2025-03-10", "--out", (workDir / "charts").string()},
    };
    for (const auto& args : commands) {
        const int status = command(args);
        // The arguments are good: a site is used (0) or refused as data (1).
        std::cout.clear();
        std::cerr.clear();
        fuzz::require(status == 0 || status == 1, "a command on a site ends with status 0 or 1");
    }
    std::cout.rdbuf(cout);
    std::cerr.rdbuf(cerr);
    fuzz::emptyDirectory(workDir);
    return 0;
}
