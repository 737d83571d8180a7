// The minima planner: which minima of which catalogue stars can be observed
// in a range of nights at a site.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_site.hpp"
#include "cli/minimum_record.hpp"
#include "cli/night_dates.hpp"
#include "platform/data_dir.hpp"

namespace nocta::cli {

struct PlannerRequest {
    DataDir data;              // year files, the catalogue, the ephemeris files
    CommandSite site;          // latitude, longitude, zone, minimum altitude
    NightRange nights;         // evenings, inclusive, within 1988-2099
    EclipseRule rule = EclipseRule::whole;
    double minFraction = 0.5;  // the partial rule's share of the eclipse, 0 < F <= 1
    std::optional<std::filesystem::path> catalogue;  // another file of KATALOG.DAT's columns
    std::vector<std::string> names;                  // stars by name (comparableName); none: all
};

// observableMinima: every minimum of the request's stars that the rule
// counts as observable in its nights.
//
// Given:
//   request  as above
// Returned:
//   the minima, sorted by time.
// Notes:
//   The whole rule is exactly the rule of the minima table: the minimum with
//   its half-width on both sides (heliocentric scale) inside one observing
//   run; mid takes the minimum alone; partial at least minFraction of the
//   eclipse; a star without a half-width is always taken as mid.  The Sun
//   and the Moon of a night are computed once for all stars.  A year file to
//   be made tells so on stderr.  An unknown star name is a UsageError
//   naming it; the faults of the data files are their FatalErrors.
std::vector<MinimumRecord> observableMinima(const PlannerRequest& request);

// The end of the dark of a night at the site (its morning's nautical dawn),
// for `tonight`; nothing when it has none.
std::optional<UtcSeconds> nightDawn(const DataDir& data, const CommandSite& site, const CivilDate& evening);

}  // namespace nocta::cli
