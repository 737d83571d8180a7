// The options the commands share, as reusable groups: every command takes
// the data directory, the site, the zone and an output format; the minima
// commands add the nights, the rule and the stars.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_site.hpp"
#include "cli/minima_writers.hpp"
#include "cli/minimum_record.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace nocta::cli {

// --data-dir DIR, --site NAME | --lat DEG --lon DEG, --tz ZONE, --format F.
struct CommonOptions {
    std::string dataDir, site, tz, format;
    double lat = 0, lon = 0;
    CLI::Option *dataDirOption = nullptr, *siteOption = nullptr, *latOption = nullptr, *lonOption = nullptr,
                *tzOption = nullptr;

    // --data-dir of the command, or the one written before the command's
    // name (two different ones are a UsageError).
    std::optional<std::string> dataDirGiven(const std::optional<std::string>& before) const;
    // The site options as given, with a minimum altitude of the command's own.
    SiteChoice siteChoice(std::optional<double> minAltitude = std::nullopt) const;
};

// Adds the shared options to a command; formats lists the --format values
// it writes, the first being the default (none: the command adds its own).
void addCommonOptions(CLI::App& command, CommonOptions& options, const std::vector<std::string>& formats);
// The same options one by one, for a command that takes no site: --data-dir
// alone, --format alone.
void addDataDirOption(CLI::App& command, CommonOptions& options);
void addFormatOption(CLI::App& command, CommonOptions& options, const std::vector<std::string>& formats);

// --catalogue FILE, for every command that reads stars: another catalogue
// in KATALOG.DAT's columns or a table of stars; an existing file.
CLI::Option* addCatalogueOption(CLI::App& command, std::string& file);
// The file of --catalogue when given, else the data directory's catalogue
// (commandCatalogueFile).
std::filesystem::path catalogueFile(const DataDir& data, const CLI::Option& option, const std::string& file);

// --from, --to, --rule, --min-fraction, --min-altitude, --catalogue, NAME...,
// the minima's --format and --wide, --type, --with-duration,
// --max-per-star-per-night, --explain.
struct PlannerOptions {
    std::string from, to, catalogue;
    EclipseRule rule = EclipseRule::whole;
    MinimaFormat format = MinimaFormat::text;
    MinimumTypes types = MinimumTypes::both;
    bool wide = false, withDuration = false, explain = false;
    int mostPerStarPerNight = 0;
    double minFraction = 0.5, minAltitude = 0, baselineMinutes = 0, maxMagnitude = 0, minDepth = 0,
           sunAltitude = -12;
    std::vector<std::string> variableTypes;
    std::string band;
    std::vector<std::string> names;
    CLI::Option *fromOption = nullptr, *toOption = nullptr, *minFractionOption = nullptr,
                *minAltitudeOption = nullptr, *catalogueOption = nullptr, *formatOption = nullptr,
                *mostPerStarPerNightOption = nullptr, *baselineOption = nullptr, *maxMagnitudeOption = nullptr,
                *minDepthOption = nullptr, *bandOption = nullptr, *sunAltitudeOption = nullptr;

    // --wide is --format wide.
    MinimaFormat minimaFormat() const;
    std::optional<int> mostPerStarPerNightGiven() const;
    std::optional<double> minAltitudeGiven() const;
    std::optional<std::filesystem::path> catalogueGiven() const;
    // --min-fraction without --rule partial, --baseline without --rule
    // whole: UsageErrors.
    void checkRule() const;
    // The night's darkness: --sun-altitude, else the named site's, else the
    // tables' (nautical).
    double sunAltitudeGiven(const CommandSite& site) const;
    // The planner's request of the options for stars, nights (evenings'
    // 0h UT) and a site: its rule, filters, darkness and horizon, so that
    // every command of the minima lists the same ones.
    PlannerRequest request(DataDir data, const CommandSite& site, ReducedJD firstEvening,
                           ReducedJD lastEvening, std::vector<CatalogueEntry> stars,
                           YearFileNotice creating) const;
};

// Adds the planner's options; withDates adds --from and --to.
void addPlannerOptions(CLI::App& command, PlannerOptions& options, bool withDates);

}  // namespace nocta::cli
