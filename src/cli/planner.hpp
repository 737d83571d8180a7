// The minima planner: which minima of which catalogue stars can be observed
// in a range of nights at a site.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_site.hpp"
#include "cli/minimum_record.hpp"
#include "cli/night_dates.hpp"
#include "ephemeris/year_file.hpp"
#include "platform/data_dir.hpp"

namespace nocta::cli {

struct PlannerRequest {
    DataDir data;              // year files, the catalogue, the ephemeris files
    CommandSite site;          // latitude, longitude, zone, minimum altitude
    NightRange nights{};       // evenings, inclusive, within 1988-2099
    EclipseRule rule = EclipseRule::whole;
    double minFraction = 0.5;  // the partial rule's share of the eclipse, 0 < F <= 1
    std::optional<std::filesystem::path> catalogue{};  // another file of KATALOG.DAT's columns
    std::vector<std::string> names{};                  // stars by name (comparableName); none: all
    YearFileNotice creating{};                         // told the year of a year file being made
    std::function<void(const std::string&)> passedOver{};  // told each catalogue line passed over, why
};

// observableMinima: every minimum of the request's stars that the rule
// counts as observable in its nights.
//
// Given:
//   request  as above
// Returned:
//   the minima, sorted by time (stars in catalogue order at the same time).
// Notes:
//   1. A night is the one that begins on its evening (eveningNight):
//      wherever its dusk comes before 0h UT, the minima table's night of
//      that date.  The Sun's night is computed once for all stars; per star
//      only its observing runs and minima, and the Moon only at a minimum
//      found.
//   2. The whole rule is the minima table's own: predictMinima on the same
//      runs, the minimum with its half-width on both sides (heliocentric
//      scale) inside one run, the first ten half-periods of a run.  mid
//      takes the minimum alone strictly inside a run, partial at least
//      minFraction of the eclipse inside one run; both look at every
//      half-period of the run.  A star without a half-width is taken as
//      mid by every rule.  A minimum is listed once, in the first night
//      that takes it.  A star without a period or without an epoch (0 in
//      the catalogue) has no minima here (LinearEphemeris::complete):
//      the minima table counts a period without an epoch from ReducedJD
//      0, a count no observer's ephemeris has.
//   3. The altitudes are the table's ("height"), from the catalogue's
//      position; the Moon's altitude, illuminated fraction and its angle
//      from the star (precessed to the date) come from the record of the
//      day nearest the minimum.
//   4. Each star named is the first line of the catalogue that bears the
//      name (comparableName); without names every star, once a name, and
//      each later line of a name is told to passedOver.  A catalogue
//      without stars is a FatalError.  An
//      unknown name is a UsageError naming it; the faults of the data files
//      are their FatalErrors.
std::vector<MinimumRecord> observableMinima(const PlannerRequest& request);

// nightDawn: the end of the dark of the night that begins on an evening,
// for `tonight`.
//
// Given:
//   data      the data directory (its year files)
//   site      the site
//   evening   the evening's date
//   creating  told the year of a year file being made
// Returned:
//   the nautical dawn of its morning, UTC; in polar night 12h UT of the
//   next day, where the tables' noon-to-noon night ends; nothing when the
//   night never gets dark or lies outside the served years.
std::optional<UtcSeconds> nightDawn(const DataDir& data, const CommandSite& site, const CivilDate& evening,
                                    const YearFileNotice& creating = {});

}  // namespace nocta::cli
