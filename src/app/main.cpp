// nocta: planning and reducing observations of eclipsing binary stars.
#include <iostream>

#include "cli/command_line.hpp"
#include "cli/command_site.hpp"
#include "menu/main_menu.hpp"
#include "platform/errors.hpp"
#include "platform/removal_on_signal.hpp"
#include "platform/standard_descriptors.hpp"
#include "platform/system_date.hpp"

#ifndef NOCTA_VERSION
#define NOCTA_VERSION "unknown"
#endif

namespace {

const char* const kStop = "Stop - Program terminated.";

int runMenu(const nocta::cli::MenuStart& start) {
    // A NOCTA_TODAY that is no date is told before anything is shown.
    nocta::systemDate();
    nocta::DataDir data = nocta::cli::openDataDir(start.dataDir);
    nocta::Console console(std::cin, std::cout);
    nocta::Platform platform{console, data, start.charts};
    try {
        nocta::mainMenu(platform, start.site ? nocta::cli::menuSite(data, *start.site) : nocta::MenuSite());
    } catch (const nocta::EndOfInput&) {
        // The input has ended: stop as after an answer that is no choice.
        std::cout << "\n";
    }
    std::cout << kStop << "\n";
    return nocta::cli::finishOutput(0);
}

}  // namespace

int main(int argc, char** argv) {
    nocta::openClosedStandardDescriptors();
    nocta::removeRegisteredFilesOnEndingSignals();
    return nocta::cli::commandLineMain(argc, argv, NOCTA_VERSION, runMenu);
}
