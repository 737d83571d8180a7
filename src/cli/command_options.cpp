/*
 * Declares the options that commands share and turns their parsed values into the structures the
 * rest of the program takes. The add functions bind CLI11 options to the fields of CommonOptions
 * or PlannerOptions and keep the option pointers beside them; parsing then fills the fields. The
 * methods that read the result ask those pointers whether an option was really given, so a default
 * can be told from a typed value. They therefore need the matching add function and a finished
 * parse before them, and contradictions that a single option cannot see are thrown there as
 * UsageError.
 */
#include "cli/command_options.hpp"

#include <CLI/CLI.hpp>

#include <map>
#include <sstream>

#include "catalogue/catalogue.hpp"
#include "cli/usage_error.hpp"

namespace nocta::cli {

namespace {

std::string notEmpty(const std::string& value) { return value.empty() ? "must not be empty" : std::string(); }

// A number of degrees within [low, high], told as what it must be.
CLI::Validator degrees(double low, double high, const std::string& what) {
    // The lambda copies the bounds and `what`, because the validator lives on in the option after
    // this function has returned. The empty description keeps CLI11 from adding text of its own to
    // the help.
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0;
            // Text that is no number fails the cast, and a NaN fails both comparisons, so neither
            // gets through. Both bounds are allowed: for a latitude, 90 passes and 95 is told as
            // "95" is no latitude (-90 to 90 degrees).
            if (CLI::detail::lexical_cast(text, value) && value >= low && value <= high) return std::string();
            std::ostringstream told;
            told << "\"" << text << "\" is no " << what << " (" << low << " to " << high << " degrees)";
            return told.str();
        },
        "");
}

// An option with the text of its value in the help and its group there.
template <class T>
CLI::Option* option(CLI::App& command, const char* name, T& value, const std::string& help, const std::string& text,
                    const char* group) {
    // add_option keeps a reference to `value` and writes to it while parsing, so the options
    // structure must stay where it is until then. option_text replaces the type and default that
    // CLI11 would show.
    return command.add_option(name, value, help)->option_text(text)->group(group);
}

}  // namespace

// Joins a directory given earlier, `before`, with the command's own --data-dir. Either alone is
// taken, and neither gives an empty optional. Both are accepted only when their texts are equal,
// so "data" and "data/" count as two directories.
std::optional<std::string> CommonOptions::dataDirGiven(const std::optional<std::string>& before) const {
    if (!dataDirOption->count()) return before;
    if (before && *before != dataDir) throw UsageError("--data-dir is given twice, with two directories");
    return dataDir;
}

// Copies only what was typed, since 0 is a real latitude and longitude and could not stand for
// "not given". It reads the pointers set by addCommonOptions; addDataDirOption alone does not set
// them. The minimum altitude comes from the caller because its option belongs to PlannerOptions.
SiteChoice CommonOptions::siteChoice(std::optional<double> minAltitude) const {
    SiteChoice c;
    if (siteOption->count()) c.site = site;
    if (latOption->count()) c.lat = lat;
    if (lonOption->count()) c.lon = lon;
    if (tzOption->count()) c.tz = tz;
    c.minAltitude = minAltitude;
    return c;
}

// Separate from addCommonOptions, which calls it first, so that a command can have a data
// directory without the site options.
void addDataDirOption(CLI::App& command, CommonOptions& o) {
    o.dataDirOption = option(command, "--data-dir", o.dataDir,
                             "the data directory (default: $NOCTA_DATA, else ~/.local/share/nocta, created and "
                             "filled on first use)",
                             "DIR", "Options")
                          ->check(notEmpty);
}

void addFormatOption(CLI::App& command, CommonOptions& o, const std::vector<std::string>& formats) {
    // The first format is the default, so the list must not be empty; addCommonOptions checks that
    // before it calls this.
    o.format = formats.front();
    std::string list;
    // Joins the names for the help: "text" and "csv" become "text|csv".
    for (const std::string& f : formats) list += (list.empty() ? "" : "|") + f;
    option(command, "--format", o.format, "the form of the output (default " + formats.front() + ")", list, "Output")
        ->check(CLI::IsMember(formats).description(""));
}

void addCommonOptions(CLI::App& command, CommonOptions& o, const std::vector<std::string>& formats) {
    addDataDirOption(command, o);
    o.siteOption = option(command, "--site", o.site,
                          "a named site of sites.toml in the data directory (latitude, longitude, time zone, "
                          "minimum altitude); default: the site of conf.dat",
                          "NAME", "Site");
    o.latOption = option(command, "--lat", o.lat, "the site's latitude, degrees, north positive (with --lon)", "DEG",
                         "Site")
                      ->check(degrees(-90, 90, "latitude"));
    o.lonOption = option(command, "--lon", o.lon,
                         "the site's longitude, degrees, EAST positive (Greenwich 0, Bratislava 17.1, New York "
                         "-74.0; conf.dat counts west positive)",
                         "DEG", "Site")
                      ->check(degrees(-180, 180, "longitude"));
    // Needed in both directions: --lat alone fails by the first line and --lon alone by the
    // second, so siteChoice gets both coordinates or neither.
    o.latOption->needs(o.lonOption);
    o.lonOption->needs(o.latOption);
    // A site is given by name or by coordinates, not both. --tz is left out of this and goes with
    // either.
    o.siteOption->excludes(o.latOption)->excludes(o.lonOption);
    o.tzOption = option(command, "--tz", o.tz,
                        "the zone of local times, an IANA name (Europe/Bratislava, America/Phoenix) whose offset "
                        "follows daylight saving; default: the site's zone, for conf.dat's site its "
                        "whole-hour offset, for --lat/--lon this computer's zone (TZ, else /etc/localtime)",
                        "ZONE", "Site");
    // An empty list means that the command gets no --format from here; the planner's --format is
    // an option of its own, bound to another field.
    if (!formats.empty()) addFormatOption(command, o, formats);
}

// Has to wait until parsing is over, because --rule may stand after the option that depends on it.
// It asks count() and not the values, so the defaults of the two fields raise nothing, while
// "--rule mid --baseline 30" is refused.
void PlannerOptions::checkRule() const {
    if (minFractionOption->count() && rule != EclipseRule::partial)
        throw UsageError("--min-fraction belongs to --rule partial");
    if (baselineOption->count() && rule != EclipseRule::whole)
        throw UsageError("--baseline belongs to --rule whole");
}

// The typed value comes first, then the site's own, then the nautical limit. For a site with -15,
// no option gives -15 and "--sun-altitude civil" gives -6.
double PlannerOptions::sunAltitudeGiven(const CommandSite& site) const {
    return sunAltitudeOption->count() ? sunAltitude : site.sunAltitude.value_or(kNauticalSunAltitude);
}

// Gathers the parsed options, the site and what the caller has worked out into one request. The
// evenings and stars arrive ready made: the texts of --from, --to and NAME are not read here.
// checkRule is not called here either, and it is a step of its own for the command.
PlannerRequest PlannerOptions::request(DataDir data, const CommandSite& site, ReducedJD firstEvening,
                                       ReducedJD lastEvening, std::vector<CatalogueEntry> stars,
                                       YearFileNotice creating) const {
    // The site's horizon is copied point by point into the planner's own type, in the same order;
    // a site without one gives an empty list.
    std::vector<HorizonPoint> horizon;
    for (const auto& [azimuth, altitude] : site.horizon) horizon.push_back({azimuth, altitude});
    // These named initializers must stand in the order in which PlannerRequest declares its
    // members, or the code does not compile. data, stars, horizon and creating are moved, so they
    // must not be read after this.
    return {.data = std::move(data),
            .site = site.place,
            .firstEvening = firstEvening,
            .lastEvening = lastEvening,
            .rule = rule,
            .minFraction = minFraction,
            .stars = std::move(stars),
            .types = types,
            .withDuration = withDuration,
            .mostPerStarPerNight = mostPerStarPerNightGiven(),
            .baselineMinutes = baselineMinutes,
            .sunAltitudeDegrees = sunAltitudeGiven(site),
            .horizon = std::move(horizon),
            .faintestAtMinimum = maxMagnitudeOption->count() ? std::optional<double>(maxMagnitude) : std::nullopt,
            .shallowestDepth = minDepthOption->count() ? std::optional<double>(minDepth) : std::nullopt,
            .variableTypes = variableTypes,
            .band = bandOption->count() ? std::optional<std::string>(band) : std::nullopt,
            .creating = std::move(creating)};
}

// Makes one format out of two options. "--wide --format wide" is accepted as saying the same thing
// twice. "--wide --format text" is refused although text is the default, because count() sees that
// it was typed.
MinimaFormat PlannerOptions::minimaFormat() const {
    if (wide && formatOption->count() && format != MinimaFormat::wide)
        throw UsageError("--wide is --format wide: give one of them");
    return wide ? MinimaFormat::wide : format;
}

std::optional<int> PlannerOptions::mostPerStarPerNightGiven() const {
    return mostPerStarPerNightOption->count() ? std::optional<int>(mostPerStarPerNight) : std::nullopt;
}

// Returned in the form that siteChoice takes. 0 degrees is a valid limit, so only an empty
// optional can mean that none was given.
std::optional<double> PlannerOptions::minAltitudeGiven() const {
    return minAltitudeOption->count() ? std::optional<double>(minAltitude) : std::nullopt;
}

std::optional<std::filesystem::path> PlannerOptions::catalogueGiven() const {
    return catalogueOption->count() ? std::optional<std::filesystem::path>(catalogue) : std::nullopt;
}

void addPlannerOptions(CLI::App& command, PlannerOptions& o, bool withDates) {
    // A name without dashes makes this a positional argument in CLI11.
    option(command, "NAME", o.names,
           "catalogue names, matched without regard to case or repeated blanks (\"bet per\", quoted when it "
           "holds a blank); none: every star of the catalogue",
           "...", "Positionals");
    // Without dates neither --from nor --to exists and their two option pointers are not set here,
    // so a command that passes false must not ask them for a count.
    if (withDates) {
        const std::string date = "YYYY-MM-DD (the night that begins on that evening), today or tomorrow";
        o.fromOption = option(command, "--from", o.from, "the first night: " + date + "; default today", "DATE",
                              "Nights");
        o.toOption = option(command, "--to", o.to, "the last night, inclusive; default --from", "DATE", "Nights");
    }
    // The transformer replaces the word by the enum's value before it is stored in the field.
    // Being the checked kind, it refuses words outside the map, so a new format needs an entry
    // here as well as in the help text.
    o.formatOption =
        option(command, "--format", o.format,
               "the form of the output: text (default) a list for people, a heading a night and a line of 80 "
               "columns a minimum; wide every field in one aligned table; csv; json; ics",
               "text|wide|csv|json|ics", "Output")
            ->transform(CLI::CheckedTransformer(std::map<std::string, MinimaFormat>{{"text", MinimaFormat::text},
                                                                                    {"wide", MinimaFormat::wide},
                                                                                    {"csv", MinimaFormat::csv},
                                                                                    {"json", MinimaFormat::json},
                                                                                    {"ics", MinimaFormat::ics}})
                           .description(""));
    command.add_flag("--wide", o.wide, "the full table of every field (--format wide)")->group("Output");
    option(command, "--rule", o.rule,
           "which minima count: whole (default) the whole eclipse, minimum +- half-width x period, inside one "
           "observing run, as the menu's minima table counts them; mid the minimum itself inside a run; partial "
           "at least --min-fraction of the eclipse inside a run.  Stars without a half-width: always mid",
           "whole|mid|partial", "Rule")
        ->transform(CLI::CheckedTransformer(std::map<std::string, EclipseRule>{{"whole", EclipseRule::whole},
                                                                               {"mid", EclipseRule::mid},
                                                                               {"partial", EclipseRule::partial}})
                        .description(""));
    // Written out because CLI::Range includes both of its ends: here 1 is allowed, the whole
    // eclipse, but 0 is not.
    const CLI::Validator fraction(
        [](std::string& v) {
            double f = 0;
            return CLI::detail::lexical_cast(v, f) && f > 0 && f <= 1 ? std::string()
                                                                      : "\"" + v + "\" is no fraction 0 < F <= 1";
        },
        "");
    o.minFractionOption = option(command, "--min-fraction", o.minFraction,
                                 "the share of the eclipse --rule partial asks, 0 < F <= 1 (default 0.5)", "F", "Rule")
                              ->check(fraction);
    o.baselineOption = option(command, "--baseline", o.baselineMinutes,
                              "with --rule whole, that many minutes of light outside the eclipse before and after "
                              "it inside the run too (a star without a duration: its minimum +- the baseline)",
                              "MINUTES", "Rule")
                           ->check(CLI::Range(0.0, 1440.0).description(""));
    // The word is replaced first and the range checked after it: "nautical" becomes "-12", which
    // lies within -18 to 0. The plain Transformer, unlike the checked one, lets text outside its
    // map through, and that is how a typed "-15" gets to the range check, and "-20" is refused
    // there. The map gives texts and not numbers because the check and the conversion both read
    // text.
    o.sunAltitudeOption = option(command, "--sun-altitude", o.sunAltitude,
           "how dark the night is: the Sun below this altitude, degrees (-18 to 0), or astronomical (-18), "
           "nautical (-12, the tables' night) or civil (-6); default: the site's sun_altitude in sites.toml, "
           "else nautical",
           "DEG|astronomical|nautical|civil", "Rule")
        ->transform(CLI::Transformer(std::map<std::string, std::string>{{"astronomical", "-18"},
                                                                        {"nautical", "-12"},
                                                                        {"civil", "-6"}})
                        .description(""))
        ->check(CLI::Range(-18.0, 0.0).description(""));
    o.minAltitudeOption = option(command, "--min-altitude", o.minAltitude,
                                 "the lowest altitude at which a star counts as observable, degrees (default: the "
                                 "site's, conf.dat's line 4)",
                                 "DEG", "Rule")
                              ->check(degrees(-90, 90, "altitude"));
    option(command, "--type", o.types, "which minima: both (default), primary or secondary", "both|primary|secondary",
           "Stars")
        ->transform(CLI::CheckedTransformer(std::map<std::string, MinimumTypes>{{"both", MinimumTypes::both},
                                                                                {"primary", MinimumTypes::primary},
                                                                                {"secondary", MinimumTypes::secondary}})
                        .description(""));
    command.add_flag("--with-duration", o.withDuration,
                     "only stars with an eclipse duration (a half-width) in the catalogue")
        ->group("Stars");
    // PositiveNumber refuses 0, so a limit that is given leaves room for at least one minimum.
    o.mostPerStarPerNightOption =
        option(command, "--max-per-star-per-night", o.mostPerStarPerNight,
               "at most the first N minima of a star in a night (a contact binary has several)", "N", "Stars")
            ->check(CLI::PositiveNumber.description(""));
    // Has no range check, since the magnitudes of bright objects can be zero or negative.
    o.maxMagnitudeOption =
        option(command, "--max-magnitude", o.maxMagnitude,
               "only minima at which the star is at least this bright: its magnitude AT MINIMUM (the "
               "catalogue's mag_min_primary or mag_min_secondary, or mag_max plus the depth); a table of stars "
               "gives them, KATALOG.DAT does not",
               "MAG", "Stars");
    // 0 is allowed and is not the same as leaving the option out: request() passes it on as a
    // limit.
    o.minDepthOption = option(command, "--min-depth", o.minDepth,
                              "only minima at least this deep, magnitudes (depth_primary, depth_secondary, or "
                              "mag_min - mag_max of a table of stars)",
                              "MAG", "Stars")
                           ->check(CLI::NonNegativeNumber.description(""));
    // The delimiter splits one argument, so "EA,EB" arrives as two types. They are kept as typed;
    // case is not evened out here.
    option(command, "--variable-type", o.variableTypes,
           "only stars of these types of variable, as a table of stars writes them (EA,EB,EW), without regard to "
           "case",
           "T,T...", "Stars")
        ->delimiter(',');
    o.bandOption = option(command, "--band", o.band, "only stars whose magnitudes are in this band (V, B, I, ...)",
                          "BAND", "Stars");
    command
        .add_flag("--explain", o.explain,
                  "say on stderr why each star has no minimum (always said for the stars named)")
        ->group("Stars");
    o.catalogueOption = addCatalogueOption(command, o.catalogue);
}

// Takes a plain string instead of PlannerOptions, so that a command without the planner's options
// can offer the same one. The file's existence is checked while parsing, so a missing file is a
// fault of the command line, with status 2, and is told before the command runs.
CLI::Option* addCatalogueOption(CLI::App& command, std::string& file) {
    return option(command, "--catalogue", file,
                  "another catalogue file, in KATALOG.DAT's columns or a table of stars with a header row "
                  "(default: catalogue.tsv of the data directory, else its KATALOG.DAT)",
                  "FILE", "Stars")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));
}

// `option` must be the one addCatalogueOption returned for this same `file`. When it was not
// given, the empty optional leaves the choice of the catalogue to commandCatalogueFile.
std::filesystem::path catalogueFile(const DataDir& data, const CLI::Option& option, const std::string& file) {
    return commandCatalogueFile(data, option.count() ? std::optional<std::filesystem::path>(file) : std::nullopt);
}

}  // namespace nocta::cli
