// The whole program driven by arbitrary standard input, against a copy of
// the bundled data directory and in a scratch working directory that is
// emptied after every run.  The program may stop on a FatalError (a date its
// data do not cover, say) or at the end of the input; anything else that
// escapes the menu is a fault.
#include <cstdlib>
#include <sstream>
#include <string>

#include "menu/main_menu.hpp"
#include "fuzz_support.hpp"
#include "platform/errors.hpp"
#include "platform/platform.hpp"

using namespace nocta;
namespace fs = std::filesystem;

namespace {

fs::path dataDir, workDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fuzz::ProgramDirs dirs = fuzz::programDirs("data");
    dataDir = dirs.data;
    workDir = dirs.work;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (dataDir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::NullStream out;
    Console console(in, out);
    Platform platform{console, DataDir(dataDir), std::nullopt};
    try {
        mainMenu(platform);
    } catch (const EndOfInput&) {
    } catch (const FatalError&) {
    }
    fuzz::emptyDirectory(workDir);
    return 0;
}
