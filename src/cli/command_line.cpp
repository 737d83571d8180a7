/*
 * Turns the program's arguments into one of three outcomes: a text printed here, the menu started
 * through the callback, or one command run. commandLineMain registers the menu's own options on a
 * CLI11 parser, adds the parsers of those commands whose names occur among the arguments, parses,
 * and then looks at which command was read. Faults travel as exceptions to the handlers at its
 * end, which choose the exit status, except that a faulty line without a command goes through
 * menuParseError and is answered with the usage text. The other two public functions stand apart:
 * one flushes standard output before the status is settled, the other opens the data directory.
 */
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <iostream>
#include <sstream>
#include <vector>

#include "cli/commands.hpp"
#include "cli/parser_messages.hpp"
#include "cli/usage_error.hpp"
#include "platform/errors.hpp"

namespace nocta::cli {

namespace {

// Kept by hand: the menu's options are registered without descriptions, so CLI11 could not print
// this text, and a change to one of them has to be repeated here.
constexpr std::string_view kUsage =
    "Usage: nocta [--data-dir DIR] [--charts DIR] [--site NAME]\n"
    "       nocta [--data-dir DIR] COMMAND [OPTIONS]\n"
    "       nocta --help | --version\n"
    "\n"
    "Sun, Moon and eclipsing-binary minima for one observing site; the menu\n"
    "offers the nightly report with night charts, the year visibility chart,\n"
    "the observing and minima tables of a star, the star observation report\n"
    "and a date converter.\n"
    "\n"
    "  --data-dir DIR  the data directory (default: $NOCTA_DATA, else\n"
    "                  ~/.local/share/nocta, created and filled on first use)\n"
    "  --charts DIR    save every chart page as a PNG file in DIR, not in a window\n"
    "  --site NAME     the reports' site from sites.toml in the data directory\n"
    "                  instead of conf.dat's place (zone time in whole hours)\n"
    "  -h, --help      show this text\n"
    "  --version       show the version\n"
    "\n"
    "Commands, without dialogue (nocta COMMAND --help tells their options):\n"
    "  minima          every observable minimum of the catalogue in a range of\n"
    "                  nights, as a table, CSV, JSON or an iCalendar file\n"
    "  tonight         the same for the coming night\n"
    "  convert         Julian dates and moments of UT into each other\n"
    "  catalogue       the star catalogue: import a table, list the stars, check\n"
    "                  every line\n"
    "  night           the almanac of a date: the Sun, the twilights, the night,\n"
    "                  the Moon\n"
    "  star            one star at moments of observation: HJD, BJD_TDB, phase,\n"
    "                  corrections, place, height, airmass; O-C of minima\n"
    "  chart           the night charts of a date or the year chart as PNG files\n"
    "  plan            the night plan: a page for a browser with a chart and a table\n"
    "                  of the observable minima of each night, or its picture\n"
    "\n"
    "NOCTA_TODAY=YYYY-MM-DD stands in for today's date.\n";

// Help texts wrapped to 79 columns, descriptions beside the option names.
class HelpFormatter : public CLI::Formatter {
public:
    // The name column set here and the width given to wrapped() belong together: names take 26
    // columns, which leaves 79 - 26 = 53 for each line of a description.
    HelpFormatter() { column_width(kColumn); }
    std::string make_option_desc(const CLI::Option* option) const override {
        return wrapped(option->get_description(), kWidth - kColumn);
    }
    std::string make_subcommand(const CLI::App* sub) const override {
        std::stringstream out;
        CLI::detail::format_help(out, sub->get_display_name(true), wrapped(sub->get_description(), kWidth - kColumn),
                                 kColumn);
        return out.str();
    }
    std::string make_description(const CLI::App* app) const override {
        return wrapped(app->get_description(), kWidth) + "\n";
    }
    // An app without a footer gives no text at all, rather than a bare line end.
    std::string make_footer(const CLI::App* app) const override {
        return app->get_footer().empty() ? std::string() : wrapped(app->get_footer(), kWidth) + "\n";
    }

private:
    static constexpr std::size_t kColumn = 26, kWidth = 79;

    // Words filled into lines of at most `width` columns; a line end in the
    // text stays one.
    static std::string wrapped(const std::string& text, std::size_t width) {
        // `line` holds the words collected so far and `out` the finished lines. flush() writes no
        // line end of its own, so the last line comes out without one.
        std::string out, line;
        auto flush = [&] {
            out += line;
            line.clear();
        };
        std::size_t at = 0;
        // `<=` lets the loop run once more at the end of the text, where the word is empty and
        // does nothing. Each round ends with at = end + 1, so it stops after the last word too,
        // where end is text.size().
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
            const std::string word = text.substr(at, end - at);
            // The 1 is the blank before the word. With a width of 10, "one two" (7) and "three"
            // (5) would need 13, so "three" starts a new line. A word longer than the width gets a
            // line to itself, uncut.
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                flush();
                out += "\n";
            }
            // Two blanks in a row give an empty word, which is skipped, so repeated blanks shrink
            // to one.
            if (!word.empty()) line += (line.empty() ? "" : " ") + word;
            if (end < text.size() && text[end] == '\n') {
                flush();
                out += "\n";
            }
            at = end + 1;
        }
        flush();
        return out;
    }
};

// CLI11 takes a returned text as the fault and an empty one as a pass.
std::string needsDirectory(const std::string& value) { return value.empty() ? "needs a directory" : std::string(); }

// The menu's own messages for a faulty command line, then the usage.
int menuUsageError(const std::string& message) {
    std::cerr << "nocta: " << message << "\n" << kUsage;
    return 2;
}

// Looks for the cause in a fixed order: a directory option without a usable value, then an
// argument nobody knows, then whatever parserMessage makes of the rest.
int menuParseError(const CLI::ParseError& e, const CLI::App& program, const std::vector<CLI::Option*>& dirs) {
    const std::string what = e.what();
    for (const CLI::Option* dir : dirs) {
        const std::string name = dir->get_name();
        // CLI11 starts such a message with the option's name, whether the value is missing or
        // refused by needsDirectory. An option given too often also starts that way but holds ":
        // At Most ", and must not be told as a missing directory.
        if (what.rfind(name, 0) == 0 && what.find(": At Most ") == std::string::npos)
            return menuUsageError(name + " needs a directory");
    }
    // A misspelt command ends here: "nocta minma" matches no family, so no parser takes the word
    // and it is left over.
    std::vector<std::string> rest = program.remaining();
    if (!rest.empty()) return menuUsageError("unknown argument \"" + rest.front() + "\"");
    return menuUsageError(parserMessage(e, program));
}

}  // namespace

int finishOutput(int status) {
    // Cleared so that the errno read below comes from the flushes here and not from some earlier
    // call.
    errno = 0;
    std::cout.flush();
    // A write that failed earlier left its reason behind long ago; what is
    // still buffered is tried once more, for the system to say why.
    if (std::fflush(stdout) == 0 && std::cout) return status;
    std::cerr << "nocta: " << outputError(errno).what() << "\n";
    return 1;
}

DataDir openDataDir(const std::optional<std::string>& option) {
    std::filesystem::path root = DataDir::chooseRoot(option);
    // Told once, on the run that creates it: the site now lives there.
    if (DataDir::install(root, DataDir::bundled()))
        std::cerr << "nocta: created the data directory " << std::filesystem::absolute(root).string()
                  << "; set your observing site in its conf.dat\n";
    return DataDir(root);
}

int commandLineMain(int argc, char** argv, std::string_view version, const MenuRunner& menu) {
    CLI::App program("", "nocta");
    // Removes CLI11's built-in help flag, so that -h before a command is a plain flag and the code
    // below can choose between the usage and a command's help.
    program.set_help_flag();
    // A CLI11 subcommand copies its parent's formatter when it is created, so this has to come
    // before the families are added.
    program.formatter(std::make_shared<HelpFormatter>());
    bool help = false, showVersion = false;
    std::string dataDir, charts, site;
    program.add_flag("-h,--help", help);
    program.add_flag("--version", showVersion);
    CLI::Option* dataDirOption = program.add_option("--data-dir", dataDir)->check(needsDirectory);
    CLI::Option* chartsOption = program.add_option("--charts", charts)->check(needsDirectory);
    CLI::Option* siteOption = program.add_option("--site", site)->check(CLI::Validator(
        [](std::string& v) { return v.empty() ? std::string("needs a site's name") : std::string(); }, ""));
    // A command's parser is built only when its name is among the arguments:
    // the menu and --version start without any.
    struct Family {
        std::initializer_list<std::string_view> names;
        void (*add)(CLI::App&, std::vector<Command>&);
    };
    const Family families[] = {
        {{"minima", "tonight"}, addMinimaCommands},
        {{"convert"}, addConvertCommand},
        {{"oc"}, addOcCommand},
        {{"catalogue"}, addCatalogueCommands},
        {{"night"}, addNightCommand},
        {{"star"}, addStarCommand},
        {{"chart"}, addChartCommands},
        {{"timing"}, addTimingCommand},
        {{"plan"}, addPlanCommand},
    };
    std::vector<Command> commands;
    // The words are compared wherever they stand, even as an option's value: "chart night" builds
    // the parsers of both families, and parse decides which is used. std::min(argc, 1) skips the
    // program's name and still gives a valid empty range when argc is 0.
    for (const Family& f : families)
        if (std::any_of(argv + std::min(argc, 1), argv + argc, [&](const char* arg) {
                return std::find(f.names.begin(), f.names.end(), std::string_view(arg)) != f.names.end();
            }))
            f.add(program, commands);
    // No command at all is allowed, since that is how the menu is asked for.
    program.require_subcommand(0, 1);
    // -h as --help for every command.
    for (const Command& c : commands) c.parser->set_help_flag("-h,--help", "show this text");

    // Points into `commands`, which must not grow after this.
    const Command* chosen = nullptr;
    // Two levels, because a UsageError thrown while handling a parse error has to reach the
    // handlers of the outer try. CallForHelp is itself a ParseError in CLI11, so it is caught
    // first.
    try {
        try {
            program.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            // Only a command has a --help that CLI11 handles.
            for (const Command& c : commands)
                if (c.parser->parsed()) std::cout << program.help();
            return finishOutput(0);
        } catch (const CLI::ParseError& e) {
            // Told for the innermost command read (chart night, not chart).
            const Command* reading = nullptr;
            for (const Command& c : commands)
                if (c.parser->parsed()) reading = &c;
            if (reading) throw UsageError(parserMessage(e, *reading->parser));
            return menuParseError(e, program, {dataDirOption, chartsOption});
        }
        // No break: the last entry read wins, so a family has to add a nested command after its
        // parent.
        for (const Command& c : commands)
            if (c.parser->parsed()) chosen = &c;
        if (!chosen) {
            if (help) {
                std::cout << kUsage;
                return finishOutput(0);
            }
            if (showVersion) {
                std::cout << "nocta " << version << "\n";
                return finishOutput(0);
            }
            MenuStart start;
            // count() tells "not given" apart from a value, so an option left out stays an empty
            // optional for the menu.
            if (dataDirOption->count()) start.dataDir = dataDir;
            if (chartsOption->count()) start.charts = std::filesystem::path(charts);
            if (siteOption->count()) start.site = site;
            return menu(start);
        }
        if (help) {
            // nocta --help minima: the command's help.
            std::cout << program.help();
            return finishOutput(0);
        }
        // Tested after help, so that "nocta --help --charts DIR minima" still prints the command's
        // help. When both options are given, the message names --version.
        if (showVersion || chartsOption->count())
            throw UsageError(std::string(showVersion ? "--version" : "--charts") + " is an option of the menu alone");
        if (siteOption->count())
            throw UsageError("--site before the command's name is the menu's: write it after the name (nocta " +
                             chosen->parser->get_name() + " --site NAME)");
        return chosen->run(dataDirOption->count() ? std::optional<std::string>(dataDir) : std::nullopt);
    } catch (const UsageError& e) {
        // Gives the full name, such as "nocta chart night", for the message and its hint at
        // --help.
        std::string name = "nocta";
        for (const Command& c : commands)
            if (c.parser->parsed()) name += " " + c.parser->get_name();
        // Output already written goes out before the message, so the two keep their order on a
        // terminal.
        std::cout.flush();
        std::cerr << name << ": " << e.what() << " (" << name << " --help tells the options)\n";
        return 2;
    } catch (const FatalError& e) {
        std::cout.flush();
        std::cerr << "nocta: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Other standard exceptions, such as std::bad_alloc, also end in one line and status 1
        // instead of std::terminate.
        std::cout.flush();
        std::cerr << "nocta: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace nocta::cli
