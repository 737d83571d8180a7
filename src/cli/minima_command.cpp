// nocta minima and nocta tonight: the minima planner.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/minima_writers.hpp"
#include "cli/names.hpp"
#include "cli/typed_text.hpp"
#include "cli/usage_error.hpp"
#include "catalogue/catalogue.hpp"
#include "planner/planner.hpp"
#include "platform/format.hpp"
#include "dialogues/year_file_notice.hpp"
#include "platform/console.hpp"
#include "platform/errors.hpp"
#include "platform/system_date.hpp"

namespace nocta::cli {

namespace {

std::string formatsText() {
    // The names come from kMinimumFields, the same list the CSV and JSON writers take their header
    // and keys from, so the help keeps their order by itself.
    std::string fields;
    for (std::string_view f : kMinimumFields) fields += (fields.empty() ? "" : ", ") + std::string(f);
    return "Formats: text, a list for people under a heading naming the site, the nights and the rule: a heading a "
           "night (its dark, the Moon's light, rise and set) and a line a minimum (its zone time, the eclipse's "
           "start and end, the star, P or S, the star's altitudes at start, minimum and end, its angle from the "
           "Moon, and how the rule was met: whole, mid only for a star without an eclipse duration, or partial "
           "with the share inside); wide, every field in an aligned table under that heading; csv (RFC 4180, a "
           "header row); json, an array of objects (numbers as numbers, null where absent); ics, an iCalendar "
           "file with one event per minimum from the eclipse's start to its end.  Fields, in this order: " +
           fields + ".  When nothing is found, \"no observable minima\" goes to stderr and the status is 0.";
}
constexpr const char* kStatusText =
    "Exit status: 0 success (also when nothing is found), 1 a fault in the data files, 2 a command line "
    "that asks for something impossible.";

struct MinimaArguments {
    CommonOptions common;
    PlannerOptions planner;
};

// A night is named by its evening's date; the planner counts in reduced Julian dates.
// julianFromCalendar takes the day first and the year last.
ReducedJD eveningDate(const CivilDate& d) { return julianFromCalendar(d.day, d.month, d.year); }

// The widest name and cycle of the stars that may have minima in the
// nights, for the columns of the full table.
void columnsOfStars(const PlannerRequest& request, MinimaScope& scope) {
    // A star that starLeftOut gives a reason for cannot have a row, so it must not widen the
    // columns. The widths only grow from what scope already holds.
    for (const CatalogueEntry& star : request.stars) {
        if (starLeftOut(request, star)) continue;
        // Trailing blanks of the name are not counted; a name of blanks alone gives an empty view,
        // not an overflow of npos + 1.
        const std::size_t end = star.name.find_last_not_of(' ');
        const std::string_view name(star.name.data(), end == std::string::npos ? 0 : end + 1);
        scope.starColumns = std::max(scope.starColumns, static_cast<std::size_t>(layout::columns(name)));
        // A night's minima lie within a day or two of its evening.
        for (const double t : {request.firstEvening - 1, request.lastEvening + 2}) {
            // An ephemeris that gives no cycle counts as cycle 0 here, which still leaves room for
            // a short number.
            const double cycle = star.ephemeris.cycles(t).value_or(0);
            // Both sides are measured because a minus sign or one more digit may appear on either.
            // Cycle 998.6, for example, gives 997.5 and 1000.5, so the column has room for the
            // fourth digit before the point.
            for (const double c : {std::floor(cycle) - 1, std::ceil(cycle) + 1})
                scope.cycleColumns = std::max(scope.cycleColumns, layout::fixed(kCycleDecimals, c + 0.5).size());
        }
    }
}

// Why each star asked about has nothing, on stderr.
void explainNothing(const PlannerRequest& request, const PlanCounts& counts, bool everyStar, bool named) {
    // Reasons are given only when asked for or when stars were named; otherwise a run over the
    // whole catalogue could print a line for star after star.
    if (!everyStar && !named) return;
    for (std::size_t i = 0; i < request.stars.size(); ++i) {
        // perStar runs parallel to request.stars, and the size test guards the index: when the
        // counts do not match the stars, none is skipped.
        if (counts.perStar.size() == request.stars.size() && counts.perStar[i] > 0) continue;
        const CatalogueEntry& star = request.stars[i];
        // No reason from starLeftOut means that the star did take part and the nights held nothing
        // for it.
        const std::optional<std::string> why = starLeftOut(request, star);
        std::cerr << "nocta: " << trimmedText(star.name) << ": "
                  << (why ? *why : std::string("no minimum the rule takes in these nights")) << "\n";
    }
}

// The steps depend on each other: the site needs the data directory, the nights need the site's
// zone and dawn, the request needs the nights, and the writer needs a scope filled from the
// request.
int runMinima(const MinimaArguments& a, bool tonight, const std::optional<std::string>& dataDirBefore) {
    // The rule and the format are looked at before any data is opened, so a bad command line does
    // not wait on the data files.
    a.planner.checkRule();
    const MinimaFormat format = a.planner.minimaFormat();
    // A NOCTA_TODAY that is no date is told before anything else.
    const CivilDate today = systemDate();
    DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    const CommandSite site = chooseSite(a.common.siteChoice(a.planner.minAltitudeGiven()), data);
    // A year file being made is told as the menu tells it, on stderr.
    Console messages(std::cin, std::cerr);
    // One notice serves both users of the year files: the search for dawn below and the plan
    // itself.
    const YearFileNotice creating = consoleYearFileNotice(messages);
    const double sunAltitude = a.planner.sunAltitudeGiven(site);
    NightRange nights;
    if (tonight) {
        // NOCTA_TODAY names a date, not a moment: it means that date's evening.
        const char* stand = std::getenv("NOCTA_TODAY");
        // An empty NOCTA_TODAY counts as unset here, and the clock then decides. The callback
        // gives tonightEvening the end of a night, since after midnight the night in progress
        // still belongs to the evening before.
        const CivilDate evening =
            stand && *stand ? today
                            : tonightEvening(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                                             site.zone, [&](const CivilDate& e) -> std::optional<UtcSeconds> {
                                                 const std::optional<double> dawn = nightDawn(
                                                     data, site.place, eveningDate(e), creating, sunAltitude);
                                                 // A night without a dawn at this sun altitude is
                                                 // passed on as absent, not as a made-up time.
                                                 if (!dawn) return std::nullopt;
                                                 return utcFromJulian(*dawn);
                                             });
        // The evening goes through nightDate as ISO text, labelled "tonight" in place of an
        // option's name; first and last are then the same night.
        const CivilDate checked = nightDate(isoDate(evening), today, "tonight");
        nights = {checked, checked};
    } else {
        // count() tells an option that was given from one left out, so nightRange can choose its
        // own ends from today.
        nights = nightRange(a.planner.fromOption->count() ? std::optional<std::string>(a.planner.from) : std::nullopt,
                            a.planner.toOption->count() ? std::optional<std::string>(a.planner.to) : std::nullopt,
                            today);
    }
    const std::optional<std::filesystem::path> catalogue = a.planner.catalogueGiven();
    std::vector<CatalogueEntry> stars = requestedStars(data, catalogue, a.planner.names);
    // requestedStars must have read data before this line, which moves both data and stars away;
    // from here on the stars are read from request.stars.
    PlannerRequest request = a.planner.request(std::move(data), site, eveningDate(nights.first),
                                               eveningDate(nights.last), std::move(stars), creating);

    MinimaScope scope{site.label, site.latitude, site.longitudeEast, site.minAltitude, site.zone.name(), nights,
                      request.rule, request.minFraction};
    scope.baselineMinutes = request.baselineMinutes;
    scope.sunAltitude = request.sunAltitudeDegrees;
    // The widths must be in scope before the writer is made, because rows are written as they come
    // and a column cannot be widened afterwards.
    columnsOfStars(request, scope);
    // Every form goes out as the minima come, a large buffer at a time; a
    // calendar that cannot be made leaves nothing on stdout, nor does a run
    // that fails before its first minimum.
    static char buffer[1 << 16];
    // setvbuf has to come before the first output to stdout. The buffer is static because stdout
    // goes on using it after this function returns.
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const std::unique_ptr<MinimaWriter> writer = minimaWriter(format, std::cout, scope, site.zone);
    const PlanCounts counts = planMinima(request, *writer);
    // The closing text and the last buffered rows leave here, so the stream's state can be judged
    // only after this call.
    writer->finish();
    // Told while the reason of a failed write is still at hand.
    if (!std::cout) throw outputError(errno);
    // On stderr, so that stdout still holds a complete empty document, such as "[]" in JSON.
    if (counts.minima == 0) std::cerr << "nocta: no observable minima\n";
    explainNothing(request, counts, a.planner.explain, !a.planner.names.empty());
    return finishOutput(0);
}

CLI::App* addOne(CLI::App& program, std::vector<Command>& commands, const char* name, const char* about,
                 bool tonight) {
    // The parser fills these fields after addOne has returned, so they are shared with the
    // command's lambda, which keeps them alive until it runs.
    auto args = std::make_shared<MinimaArguments>();
    CLI::App* c = program.add_subcommand(name, about);
    c->set_help_flag("--help", "show this text");
    addCommonOptions(*c, args->common, {});
    // False for tonight, whose night is worked out from the clock or NOCTA_TODAY; runMinima reads
    // the from and to options only in the other case.
    addPlannerOptions(*c, args->planner, !tonight);
    c->footer(formatsText() + "\n\n" + kStatusText);
    commands.push_back({c, [args, tonight](const std::optional<std::string>& dataDirBefore) {
                            return runMinima(*args, tonight, dataDirBefore);
                        }});
    return c;
}

}  // namespace

// Both commands run runMinima and differ only in how their nights are chosen.
void addMinimaCommands(CLI::App& program, std::vector<Command>& commands) {
    addOne(program, commands, "minima",
           "Every observable minimum of the catalogue's stars (or of the stars named) in a range of nights at "
           "the site, sorted by time.",
           false);
    addOne(program, commands, "tonight",
           "The observable minima of the coming night, or of the night in progress between midnight and dawn "
           "(with NOCTA_TODAY, the night that begins on that evening).",
           true);
}

}  // namespace nocta::cli
