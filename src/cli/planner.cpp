#include "cli/planner.hpp"

namespace nocta::cli {

// Not wired yet: the computations of the nights, runs and minima become
// callable from here with the site as a value.  Until then the planner
// finds nothing and `tonight` counts nights from noon to noon.
std::vector<MinimumRecord> observableMinima(const PlannerRequest&) { return {}; }

std::optional<UtcSeconds> nightDawn(const DataDir&, const CommandSite&, const CivilDate&) { return std::nullopt; }

}  // namespace nocta::cli
