// nocta minima and nocta tonight: the minima planner.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/minima_writers.hpp"
#include "cli/planner.hpp"
#include "cli/usage_error.hpp"
#include "dialogues/year_file_notice.hpp"
#include "platform/console.hpp"
#include "platform/errors.hpp"
#include "platform/system_date.hpp"

namespace nocta::cli {

namespace {

std::string formatsText() {
    std::string fields;
    for (std::string_view f : kMinimumFields) fields += (fields.empty() ? "" : ", ") + std::string(f);
    return "Formats: text, an aligned table under a heading naming the site, the nights and the rule; csv (RFC "
           "4180, a header row); json, an array of objects (numbers as numbers, null where absent); ics, an "
           "iCalendar file with one event per minimum from the eclipse's start to its end.  Fields, in this "
           "order: " +
           fields + ".  When nothing is found, \"no observable minima\" goes to stderr and the status is 0.";
}
constexpr const char* kStatusText =
    "Exit status: 0 success (also when nothing is found), 1 a fault in the data files, 2 a command line "
    "that asks for something impossible.";

struct MinimaArguments {
    CommonOptions common;
    PlannerOptions planner;
};

int runMinima(const MinimaArguments& a, bool tonight, const std::optional<std::string>& dataDirBefore) {
    if (a.planner.minFractionOption->count() && a.planner.eclipseRule() != EclipseRule::partial)
        throw UsageError("--min-fraction belongs to --rule partial");
    // A NOCTA_TODAY that is no date is told before anything else.
    const CivilDate today = systemDate();
    DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    CommandSite site = chooseSite(a.common.siteChoice(a.planner.minAltitudeGiven()), data);
    // A year file being made is told as the menu tells it, on stderr.
    Console messages(std::cin, std::cerr);
    PlannerRequest request{.data = std::move(data),
                           .site = std::move(site),
                           .nights = {},
                           .rule = a.planner.eclipseRule(),
                           .minFraction = a.planner.minFraction,
                           .catalogue = a.planner.catalogueGiven(),
                           .names = a.planner.names,
                           .creating = consoleYearFileNotice(messages),
                           .passedOver = [](const std::string& why) { std::cerr << "nocta: " << why << "\n"; }};
    if (tonight) {
        // NOCTA_TODAY names a date, not a moment: it means that date's evening.
        const char* stand = std::getenv("NOCTA_TODAY");
        const CivilDate evening =
            stand && *stand ? today
                            : tonightEvening(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                                             request.site.zone, [&](const CivilDate& e) {
                                                 return nightDawn(request.data, request.site, e, request.creating);
                                             });
        const CivilDate checked = nightDate(isoDate(evening), today, "tonight");
        request.nights = {checked, checked};
    } else {
        request.nights = nightRange(a.planner.fromOption->count() ? std::optional<std::string>(a.planner.from)
                                                                  : std::nullopt,
                                    a.planner.toOption->count() ? std::optional<std::string>(a.planner.to)
                                                                : std::nullopt,
                                    today);
    }

    const std::vector<MinimumRecord> minima = observableMinima(request);

    const MinimaScope scope{request.site.label, request.site.latitude, request.site.longitudeEast,
                            request.site.minAltitude, request.site.zone.name(), request.nights,
                            request.rule, request.minFraction};
    // A calendar is written whole or not at all (one that cannot be made
    // leaves nothing on stdout); the other forms cannot fail once the
    // minima are found and go straight out, a large buffer at a time.
    const std::string& format = a.common.format;
    if (format == "ics") {
        std::ostringstream calendar;
        writeMinimaCalendar(calendar, scope, minima);
        std::cout << calendar.str();
    } else {
        static char buffer[1 << 16];
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
        if (format == "csv")
            writeMinimaCsv(std::cout, minima);
        else if (format == "json")
            writeMinimaJson(std::cout, minima);
        else
            writeMinimaText(std::cout, scope, minima);
    }
    // Told while the reason of a failed write is still at hand.
    if (!std::cout) throw outputError(errno);
    if (minima.empty()) std::cerr << "nocta: no observable minima\n";
    return finishOutput(0);
}

CLI::App* addOne(CLI::App& program, std::vector<Command>& commands, const char* name, const char* about,
                 bool tonight) {
    auto args = std::make_shared<MinimaArguments>();
    CLI::App* c = program.add_subcommand(name, about);
    c->set_help_flag("--help", "show this text");
    addCommonOptions(*c, args->common, {"text", "csv", "json", "ics"});
    addPlannerOptions(*c, args->planner, !tonight);
    c->footer(formatsText() + "\n\n" + kStatusText);
    commands.push_back({c, [args, tonight](const std::optional<std::string>& dataDirBefore) {
                            return runMinima(*args, tonight, dataDirBefore);
                        }});
    return c;
}

}  // namespace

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
