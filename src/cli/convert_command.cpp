// nocta convert: Julian dates and calendar moments of UT, each into both.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <memory>
#include <sstream>

#include "calendar/julian_date.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/moment_text.hpp"
#include "cli/typed_text.hpp"
#include "cli/usage_error.hpp"
#include "platform/format.hpp"
#include "platform/text_file.hpp"

namespace nocta::cli {

namespace {

std::string footer() {
    return "Each VALUE is a Julian date, full (2451234.6538) or less 2400000 (51234.6538), or an ISO 8601 date or "
    "moment (2001-12-12, 2001-12-12T22:15:30.5, with or without a trailing Z); times are UT, and a date "
    "alone is 0h UT. With no VALUE, one is read from each line of standard input (blank lines are passed "
    "over).\n\n"
    "Formats: text, one line per value: the full Julian date to 5 decimals, the moment in ISO 8601 UTC to "
    "the hundredth of a second and the weekday; json, one object per line (JSON Lines) with the keys input, "
    "jd, utc, weekday. --site, --lat/--lon or --tz add the moment in the site's zone (zone_time).\n\n"
    "The values are those of the menu's date converter, for moments " + calendarSpanText() +
    "; a time that rounds to 24 h is 0 h of the next day. A time of day is read as ISO 8601 writes it: "
    "minutes 0 to 59, seconds 0 to 60 and 24:00:00 the end of the day (the converter's h,m,s.s answer "
    "takes 24,30,0 and 0,60,0 as well, as the next day's 0:30 and 1:00).\n\n"
    "Exit status: 0 success; 1 a fault in the data files (with --site or conf.dat's zone); 2 a VALUE that is "
    "no moment or lies outside that range (nothing is written); from standard input, each bad line is told on "
    "stderr with its number, the others are converted, and the status is 2 at the end.";
}

struct ConvertArguments {
    CommonOptions common;
    std::vector<std::string> values;
};

// Turns one moment into one line of output; the format and the zone are settled once, so values
// from arguments and from standard input come out alike.
class Writer {
public:
    Writer(const std::string& format, std::optional<Zone> zone) : json_(format == "json"), zone_(std::move(zone)) {}

    // Adds the offset before rounding: 51234.6538 becomes the text 2451234.65380. The zone's
    // moment comes last in both formats and is left out whole when there is no zone.
    std::string line(std::string_view input, ReducedJD jd) const {
        const std::string full = layout::fixed(5, jd + kJulianDateOffset);
        const ShownUtc utc = shownUtc(jd);
        std::optional<std::string> local;
        if (zone_) local = shownZoneTime(jd, *zone_);
        if (!json_) return full + "  " + utc.iso + "  " + utc.weekday + (local ? "  " + *local : "") + "\n";
        // ordered_json keeps the keys in the order they are set here; plain json would sort them
        // by name.
        nlohmann::ordered_json object;
        object["input"] = input;
        // The rounded text read back: its shortest form is that text.
        double value = 0;
        std::from_chars(full.data(), full.data() + full.size(), value);
        // Stored as a number, so trailing zeros go: 2451234.65380 is written as 2451234.6538.
        object["jd"] = value;
        object["utc"] = utc.iso;
        object["weekday"] = utc.weekday;
        if (local) object["zone_time"] = *local;
        return object.dump() + "\n";
    }

private:
    bool json_;
    std::optional<Zone> zone_;
};

// Arguments are all or nothing: a bad one throws out of here before any output. Standard input is
// converted line by line, so a bad moment costs only its own line and the final status.
int runConvert(const ConvertArguments& a, const std::optional<std::string>& dataDirBefore) {
    const std::optional<std::string> dataDir = a.common.dataDirGiven(dataDirBefore);
    // Every value is checked before anything is written.
    std::vector<ReducedJD> moments;
    for (const std::string& value : a.values) moments.push_back(momentFromText(trimmedText(value)));

    // The zone as every command takes it; no data is read for --tz alone,
    // conf.dat only when the options leave the zone to it.
    std::optional<Zone> zone;
    // A minimum altitude is passed only so that chooseSite finds none missing: with --lat and
    // --lon it then has no reason to read conf.dat. The altitude itself is not used here.
    const SiteChoice choice = a.common.siteChoice(0.0);
    // Testing lat alone is enough because --lat and --lon come both or neither. A --tz given along
    // with a place travels inside choice, where chooseSite lets it override; only --tz by itself
    // takes the second branch.
    if (choice.site || choice.lat)
        zone = chooseSite(choice, openDataDir(dataDir)).zone;
    else if (choice.tz)
        zone = Zone::named(*choice.tz);
    const Writer writer(a.common.format, zone);

    if (!a.values.empty()) {
        std::string out;
        for (std::size_t i = 0; i < moments.size(); ++i) out += writer.line(trimmedText(a.values[i]), moments[i]);
        std::cout << out;
        return finishOutput(0);
    }
    bool anyBad = false;
    std::string text;
    // Counts every line read, blank ones too, so the numbers in messages match the input's own
    // lines.
    for (int number = 1;; ++number) {
        const TextLine read = readTextLine(std::cin, text);
        if (read == TextLine::end) break;
        if (number == 1) dropByteOrderMark(text);
        if (read == TextLine::tooLong) {
            // The rest of such a line is not read: the input stops there.
            anyBad = true;
            // Flushed before writing to stderr, so the message lands after the lines already
            // converted when both streams share a terminal.
            std::cout.flush();
            std::cerr << "nocta convert: standard input line " << number << ": longer than " << kLongestTextLine
                      << " bytes, no moment; nothing after it is read\n";
            break;
        }
        const std::string value = trimmedText(text);
        if (value.empty()) continue;
        // momentFromText runs before anything of this line is inserted, so a throw leaves no
        // partial line on stdout.
        try {
            std::cout << writer.line(value, momentFromText(value));
        } catch (const UsageError& e) {
            anyBad = true;
            std::cout.flush();
            std::cerr << "nocta convert: standard input line " << number << ": " << e.what() << "\n";
        }
    }
    return finishOutput(anyBad ? 2 : 0);
}

}  // namespace

void addConvertCommand(CLI::App& program, std::vector<Command>& commands) {
    // The parser keeps references to these fields and fills them after this function has returned;
    // the copy of the pointer held by run keeps them alive until then.
    auto args = std::make_shared<ConvertArguments>();
    CLI::App* c = program.add_subcommand(
        "convert",
        "Julian dates and moments of UT converted into each other: for each VALUE its full Julian date, its "
        "moment in ISO 8601 UTC and its weekday.");
    // Only the long form is registered: this replaces whatever help flag the subcommand came with.
    c->set_help_flag("--help", "show this text");
    c->add_option("VALUE", args->values, "a Julian date or an ISO date or moment of UT; none: one per line from "
                                         "standard input")
        ->option_text("...")
        ->group("Positionals");
    addCommonOptions(*c, args->common, {"text", "json"});
    c->footer(footer());
    commands.push_back({c, [args](const std::optional<std::string>& dataDirBefore) {
                            return runConvert(*args, dataDirBefore);
                        }});
}

}  // namespace nocta::cli
