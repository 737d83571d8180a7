// nocta: planning and reducing observations of eclipsing binary stars.
#include <cerrno>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "menu/main_menu.hpp"
#include "platform/errors.hpp"
#include "platform/system_date.hpp"

#ifndef NOCTA_VERSION
#define NOCTA_VERSION "unknown"
#endif

namespace {

constexpr std::string_view kUsage =
    "Usage: nocta [--data-dir DIR] [--charts DIR]\n"
    "       nocta --help | --version\n"
    "\n"
    "Sun, Moon and eclipsing-binary minima for one observing site; the menu\n"
    "offers the nightly report with night charts, the year visibility chart,\n"
    "the observing and minima tables of a star, the star observation report\n"
    "and a date converter.\n"
    "\n"
    "  --data-dir DIR  the data directory (default: $NOCTA_DATA, else\n"
    "                  ~/.local/share/nocta, created and filled on first use)\n"
    "  --charts DIR    save every chart page as a PNG file in DIR, not in a window\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "NOCTA_TODAY=YYYY-MM-DD stands in for today's date.\n";

const char* const kStop = "Stop - Program terminated.";

// The status to end with once standard output is written: a text that could
// not be written (nocta > /dev/full) is no success.
int ending(int status) {
    errno = 0;
    std::cout.flush();
    if (std::cout) return status;
    std::cerr << "nocta: " << nocta::outputError(errno).what() << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> dataDir;
    std::optional<std::filesystem::path> charts;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help") {
            std::cout << kUsage;
            return ending(0);
        }
        if (a == "--version") {
            std::cout << "nocta " << NOCTA_VERSION << "\n";
            return ending(0);
        }
        if (a == "--data-dir" || a == "--charts") {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                std::cerr << "nocta: " << a << " needs a directory\n" << kUsage;
                return 2;
            }
            if (a == "--data-dir")
                dataDir = argv[++i];
            else
                charts = std::filesystem::path(argv[++i]);
            continue;
        }
        std::cerr << "nocta: unknown argument \"" << a << "\"\n" << kUsage;
        return 2;
    }

    try {
        // A NOCTA_TODAY that is no date is told before anything is shown.
        nocta::systemDate();
        std::filesystem::path root = nocta::DataDir::chooseRoot(dataDir);
        // Told once, on the run that creates it: the site now lives there.
        if (nocta::DataDir::install(root, nocta::DataDir::bundled()))
            std::cerr << "nocta: created the data directory " << std::filesystem::absolute(root).string()
                      << "; set your observing site in its conf.dat\n";
        nocta::Console console(std::cin, std::cout);
        nocta::Platform platform{console, nocta::DataDir(root), charts};
        try {
            nocta::mainMenu(platform);
        } catch (const nocta::EndOfInput&) {
            // The input has ended: stop as after an answer that is no choice.
            std::cout << "\n";
        }
        std::cout << kStop << "\n";
        return ending(0);
    } catch (const nocta::FatalError& e) {
        std::cout.flush();
        std::cerr << "nocta: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "nocta: " << e.what() << "\n";
        return 1;
    }
}
