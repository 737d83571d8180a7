// The commands of the command line, each added to the program's parser with
// the function that runs it once the arguments are parsed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace nocta::cli {

struct Command {
    CLI::App* parser = nullptr;
    // The exit status, given the --data-dir written before the command's
    // name; throws UsageError or FatalError.
    std::function<int(const std::optional<std::string>& dataDirBefore)> run;
};

// minima and tonight.
void addMinimaCommands(CLI::App& program, std::vector<Command>& commands);
// convert.
void addConvertCommand(CLI::App& program, std::vector<Command>& commands);
// catalogue and its import, list and check, the catalogue before them.
void addCatalogueCommands(CLI::App& program, std::vector<Command>& commands);
// night.
void addNightCommand(CLI::App& program, std::vector<Command>& commands);
// star.
void addStarCommand(CLI::App& program, std::vector<Command>& commands);
// oc.
void addOcCommand(CLI::App& program, std::vector<Command>& commands);
// chart and its night and year, the chart before them.
void addChartCommands(CLI::App& program, std::vector<Command>& commands);
// timing.
void addTimingCommand(CLI::App& program, std::vector<Command>& commands);
// plan.
void addPlanCommand(CLI::App& program, std::vector<Command>& commands);

}  // namespace nocta::cli
