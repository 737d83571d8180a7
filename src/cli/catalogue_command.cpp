// nocta catalogue import | list | check: the star catalogue KATALOG.DAT.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/catalogue_import.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/field_table.hpp"
#include "catalogue/delimited_table.hpp"
#include "cli/usage_error.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/star_table.hpp"
#include "platform/errors.hpp"
#include "platform/record_file.hpp"
#include "platform/text_file.hpp"

namespace nocta::cli {

namespace {

constexpr const char* kStatusText =
    "Exit status: 0 success, 1 a fault in the data files, 2 a command line that asks for something impossible.";

// The options of one subcommand. CLI11 writes into these fields while it parses, so the object
// must stay at its address from the building of the options until the command has run.
struct CatalogueArguments {
    CommonOptions common;
    std::string file;
    // Set while the options are built. catalogue() asks it whether FILE was given, so it must not
    // be null by then.
    CLI::Option* fileOption = nullptr;
    bool skipRefused = false;
    // "katalog" or "tsv"; import alone offers the option.
    std::string to = "katalog";
    std::string output;
    // Set by import alone and null for list and check, which do not look at it.
    CLI::Option* outputOption = nullptr;

    // FILE, else the data directory's catalogue (commandCatalogueFile).
    std::filesystem::path catalogue(const std::optional<std::string>& dataDirBefore) const {
        if (fileOption->count()) return file;
        return commandCatalogueFile(openDataDir(common.dataDirGiven(dataDirBefore)));
    }
};

// The shortest text that reads back as the value: what the file holds.
std::string shortest(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// ---- list

constexpr std::array<std::string_view, 6> kStarFields = {"name", "ra", "dec", "epoch", "period", "half_width"};

// Reads every star and builds the whole text before anything is printed, so a line that cannot be
// read ends the command with its error and no half listing on standard output.
int runList(const CatalogueArguments& a, const std::optional<std::string>& dataDirBefore) {
    Catalogue catalogue(a.catalogue(dataDirBefore), CatalogueForm::either);
    catalogue.requireStars();
    std::vector<FieldRow> rows;
    for (const CatalogueEntry& star : catalogue.readAllStars()) {
        std::string name = star.name;
        // For a name of blanks alone the search gives npos; min turns that into the full length,
        // so the name becomes empty instead of being left as it was.
        name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
        name.erase(name.find_last_not_of(' ') + 1);
        // 0 means none for the ephemeris and the half-width.
        auto some = [](double v) { return v != 0.0 ? FieldText{shortest(v), true} : FieldText{std::nullopt, true}; };
        // The cells stand in the order of kStarFields, which the writers below receive as the
        // names of the columns.
        rows.push_back({FieldText{name, false}, FieldText{shortest(star.rightAscension), true},
                        FieldText{shortest(star.declinationDegrees), true}, some(star.ephemeris.epoch), some(star.ephemeris.period),
                        some(star.minimumHalfWidth)});
    }
    std::ostringstream out;
    if (a.common.format == "json")
        writeJsonRows(out, kStarFields, rows);
    else if (a.common.format == "csv")
        writeCsvRows(out, kStarFields, rows);
    else
        writeAlignedRows(out, kStarFields, rows);
    std::cout << out.str();
    return finishOutput(0);
}

// ---- check

// check of a table of stars: every problem of every row.
int checkStarTable(const CatalogueArguments& a, const std::filesystem::path& path) {
    StarTable table = readStarTable(readTableText(path), path);
    // A name an earlier row has, as a problem of the name's column.
    NameRegister names;
    // Only rows without a problem are compared, since the others are not in stars. The repeat is
    // pushed with column 0, so its message is the reason alone, while the JSON output still names
    // the field.
    for (std::size_t k = 0; k < table.stars.size(); ++k)
        if (const auto earlier = names.seen(table.stars[k].name, static_cast<std::size_t>(table.lines[k])))
            table.problems.push_back({table.lines[k], 0, "name", table.stars[k].name,
                                      "the name \"" + table.stars[k].name + "\" is that of line " +
                                          std::to_string(*earlier) +
                                          " (letter case and extra blanks aside), which every look-up finds first"});
    // The repeated names were added at the end and have to move to their lines. A stable sort
    // keeps several problems of one row in the order in which its cells were read.
    std::stable_sort(table.problems.begin(), table.problems.end(),
                     [](const StarTableProblem& x, const StarTableProblem& y) { return x.line < y.line; });
    std::ostringstream out;
    if (a.common.format == "json") {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const StarTableProblem& p : table.problems) {
            nlohmann::ordered_json o;
            o["line"] = p.line;
            // Columns here are cells counted from 1, not characters, so first and last are the
            // same; 0 means the problem has no cell of its own.
            o["first_column"] = p.column;
            o["last_column"] = p.column;
            o["field"] = p.columnName;
            o["text"] = p.text;
            // Always null for a table of stars, so that the objects have the same keys as those
            // runCheck writes for the fixed columns.
            o["value"] = nullptr;
            o["expected"] = p.why;
            // The same text as the plain format prints for this problem, with file and line put in
            // by dataError.
            o["message"] = dataError(path, p.line, p.message()).what();
            o["severity"] = "problem";
            list.push_back(std::move(o));
        }
        out << list.dump(2) << "\n";
    } else {
        for (const StarTableProblem& p : table.problems) out << dataError(path, p.line, p.message()).what() << "\n";
        out << path.string() << ": " << table.rows << (table.rows == 1 ? " star, " : " stars, ");
        if (table.problems.empty())
            out << "no problems\n";
        else
            out << table.problems.size() << (table.problems.size() == 1 ? " problem\n" : " problems\n");
    }
    std::cout << out.str();
    // Comes after the output, so the count of 0 stars is printed before the error. A faulty header
    // also leaves rows at 0 but has problems, and goes on to status 1 instead.
    if (table.rows == 0 && table.problems.empty()) throw dataError(path, 0, "holds no stars (a header row alone)");
    return finishOutput(table.problems.empty() ? 0 : 1);
}

// Checks a file of fixed columns line by line and collects what it finds before printing, because
// the JSON array and the closing count both need the full lists.
int runCheck(const CatalogueArguments& a, const std::optional<std::string>& dataDirBefore) {
    const std::filesystem::path path = a.catalogue(dataDirBefore);
    auto file = TextInput::openExisting(path);
    // A table of stars has its own check, which reads the file anew from its path.
    if (holdsStarTable(*file)) return checkStarTable(a, path);
    // A problem together with its line, as CatalogueProblem is filled here without a line number.
    struct Found {
        int line;
        CatalogueProblem problem;
    };
    std::vector<Found> found;
    // faultyLines counts lines, while found counts problems: one line with three problems adds 1
    // to the first and 3 to the second.
    int stars = 0, faultyLines = 0;
    // A name a line repeats, in the name's columns, as a problem of its own.
    NameRegister names;
    std::vector<Found> warnings;
    while (auto line = file->nextLine()) {
        std::vector<CatalogueProblem> problems = checkCatalogueLine(*line);
        // Lines that hold no star are neither counted nor entered among the names.
        if (catalogueLineHoldsStar(*line)) {
            ++stars;
            // The name stands in the second to tenth character. The test of the size is needed
            // because substr throws when it starts beyond the end, as it would on an empty line.
            std::string name = line->size() > 1 ? line->substr(1, 9) : std::string();
            // Filled to the full width, so that a line that ends within the name still shows the
            // field as nine characters.
            name.resize(9, ' ');
            // A repeat goes to the front, ahead of the line's other problems. The first line with
            // a name keeps it, and a later one is told with that line's number.
            if (const auto earlier = names.seen(name, static_cast<std::size_t>(file->lineNumber())))
                problems.insert(problems.begin(),
                                CatalogueProblem{&catalogueNameField(), name, std::nullopt,
                                                 "a name no earlier line has (letter case and extra blanks aside): "
                                                 "this is the name of line " + std::to_string(*earlier) +
                                                     ", which every look-up finds first",
                                                 ""});
        }
        // Kept apart from the problems: a warning adds nothing to the faulty lines and does not
        // change the exit status.
        if (auto warning = implausiblePeriod(*line)) warnings.push_back({file->lineNumber(), std::move(*warning)});
        faultyLines += problems.empty() ? 0 : 1;
        for (CatalogueProblem& p : problems) found.push_back({file->lineNumber(), std::move(p)});
    }
    // Thrown before any output, so a file of blank lines gives the error alone.
    if (stars == 0) throw dataError(path, 0, "holds no stars (every line is empty or blank)");

    std::ostringstream out;
    if (a.common.format == "json") {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // Shared by both lists, so problems and warnings have the same keys and differ in severity
        // alone.
        auto add = [&](const Found& f, const char* severity) {
            nlohmann::ordered_json o;
            o["line"] = f.line;
            o["first_column"] = f.problem.field->column;
            // The last column is included: a field 9 wide that starts at column 2 ends at 2 + 9 -
            // 1 = 10.
            o["last_column"] = f.problem.field->column + f.problem.field->width - 1;
            o["field"] = f.problem.field->what;
            o["text"] = f.problem.text;
            // null when the problem carries no value, as with a repeated name.
            o["value"] = f.problem.value ? nlohmann::ordered_json(*f.problem.value) : nlohmann::ordered_json();
            o["expected"] = f.problem.expected;
            o["message"] = dataError(path, f.line, f.problem.message()).what();
            o["severity"] = severity;
            list.push_back(std::move(o));
        };
        // Problems come first and warnings after them, each list in line order, so the array as a
        // whole is not sorted by line.
        for (const Found& f : found) add(f, "problem");
        for (const Found& w : warnings) add(w, "warning");
        out << list.dump(2) << "\n";
    } else {
        for (const Found& f : found) out << dataError(path, f.line, f.problem.message()).what() << "\n";
        for (const Found& w : warnings) out << "warning: " << dataError(path, w.line, w.problem.message()).what() << "\n";
        out << path.string() << ": " << stars << (stars == 1 ? " star, " : " stars, ");
        // With three problems on two lines this ends as "3 problems on 2 lines".
        if (found.empty())
            out << "no problems";
        else
            out << found.size() << (found.size() == 1 ? " problem" : " problems") << " on " << faultyLines
                << (faultyLines == 1 ? " line" : " lines");
        if (!warnings.empty()) out << ", " << warnings.size() << (warnings.size() == 1 ? " warning" : " warnings");
        out << "\n";
    }
    std::cout << out.str();
    // Warnings alone leave the status at 0.
    return finishOutput(found.empty() ? 0 : 1);
}

// ---- import

// The rows of a table of stars as a table of stars: every row readStarTable
// takes, the others refused with their problems.
CatalogueImport importStarTable(const std::string& text, const std::filesystem::path& path) {
    // Rows with a problem are absent from stars and present in problems, so the two loops below
    // together deal with each row.
    const StarTable table = readStarTable(text, path);
    CatalogueImport out;
    out.rows = table.rows;
    // Ordered by line, so the refusals come out in file order even though repeated names are found
    // after the other problems.
    std::map<int, std::string> why;  // the problems of each line
    // Several problems of one row are joined with "; " into a single refusal, which keeps the
    // number of refusals a number of rows.
    for (const StarTableProblem& p : table.problems) why[p.line] += (why[p.line].empty() ? "" : "; ") + p.message();
    NameRegister seen;
    out.lines.push_back(starTableHeader());
    for (std::size_t k = 0; k < table.stars.size(); ++k) {
        const CatalogueEntry& star = table.stars[k];
        // The first row with a name is written and a later one refused. The reason is assigned,
        // not appended, because a row that reached stars has no earlier problem. A name on a
        // refused row is not remembered, so a later sound row may use it.
        if (const auto earlier = seen.seen(star.name, static_cast<std::size_t>(table.lines[k])))
            why[table.lines[k]] = "the name \"" + star.name + "\" is already that of line " + std::to_string(*earlier) +
                                  " (names are compared without letter case and extra blanks)";
        else
            out.lines.push_back(starTableRow(star));
    }
    for (const auto& [line, text] : why) out.refused.push_back({line, "", text});
    return out;
}

// Reads the table, reports each refused row on standard error, then writes the lines to the file
// or to standard output. Standard output thus carries nothing but the lines of the catalogue.
int runImport(const CatalogueArguments& a) {
    const std::filesystem::path path = a.file;
    const std::string text = readTableText(path);
    CatalogueImport imported = a.to == "tsv" ? importStarTable(text, path) : importCatalogue(text, path);
    // A table of stars writes its header row whatever the rows.
    if (a.to == "tsv" && imported.rows == 0) imported.lines.clear();
    // Rows of a star table come with their line end, so it is taken off here and added once for
    // either form below.
    for (std::string& line : imported.lines)
        if (!line.empty() && line.back() == '\n') line.pop_back();
    if (imported.rows == 0) throw dataError(path, 0, "holds a header row and no stars");

    for (const RefusedRow& r : imported.refused)
        std::cerr << "nocta: " << dataError(path, r.line, r.why).what() << "\n";
    std::string out;
    // One refused row among 200 means that nothing is written; with --skip-refused the other 199
    // are.
    const bool written = imported.refused.empty() || a.skipRefused;
    if (written)
        for (const std::string& line : imported.lines) out += line + "\n";
    // count() asks whether the option was given. The pointer is set by import's own options, so
    // this function must get the arguments of that subcommand.
    if (a.outputOption->count()) {
        // Whole or not at all: a refusal leaves the file as it was.
        if (written) {
            // The input was read in full into text before this point, so replacing the output
            // cannot disturb the reading. commit() comes last, after the whole text has been
            // handed over.
            AtomicOutput file(a.output);
            file.write(std::span(reinterpret_cast<const unsigned char*>(out.data()), out.size()));
            file.commit();
        }
    } else {
        // Prints nothing after a refusal without --skip-refused, as out is then empty.
        std::cout << out;
    }
    if (!imported.refused.empty()) {
        // Flushed so that the lines appear before the summary on standard error when both go to
        // one terminal.
        std::cout.flush();
        std::cerr << "nocta: " << imported.refused.size() << " of " << imported.rows
                  << (imported.rows == 1 ? " row" : " rows") << " refused: "
                  << (a.skipRefused ? "the others written" : "nothing written (--skip-refused writes the others)")
                  << "\n";
    }
    // The status is 1 after any refusal, even when the other rows were written, so a script can
    // notice the rows left out.
    return finishOutput(imported.refused.empty() ? 0 : 1);
}

// Builds one subcommand: options binds its switches to a fresh CatalogueArguments, and the command
// added to commands later calls run with that same object.
CLI::App* subcommand(CLI::App& parent, std::vector<Command>& commands, const char* name, const char* about,
                     const std::string& footer,
                     const std::function<int(const CatalogueArguments&, const std::optional<std::string>&)>& run,
                     const std::function<void(CLI::App&, CatalogueArguments&)>& options) {
    // Shared with the closure below, which keeps it alive after this function returns. CLI11 holds
    // references to its fields and fills them during parsing, so a local object or a copy would
    // not do.
    auto args = std::make_shared<CatalogueArguments>();
    CLI::App* c = parent.add_subcommand(name, about);
    c->set_help_flag("--help", "show this text");
    options(*c, *args);
    // options runs before this, and the footer gets the exit status text added, so a caller passes
    // only its own part.
    c->footer(footer + "\n\n" + kStatusText);
    commands.push_back({c, [args, run](const std::optional<std::string>& dataDirBefore) {
                            return run(*args, dataDirBefore);
                        }});
    return c;
}

// FILE as list and check take it: optional, so that catalogue() can fall back to the data
// directory, whose option is added here too.
void catalogueFileOption(CLI::App& c, CatalogueArguments& a) {
    a.fileOption = c.add_option("FILE", a.file,
                                "a catalogue file in KATALOG.DAT's columns (default: KATALOG.DAT of the data "
                                "directory)")
                       ->check(CLI::Validator(CLI::ExistingFile).description(""))
                       ->group("Positionals");
    addDataDirOption(c, a.common);
}

}  // namespace

// Sets up the catalogue command and its three subcommands. Each gets its own arguments through
// subcommand, so a value given to one cannot show up in another.
void addCatalogueCommands(CLI::App& program, std::vector<Command>& commands) {
    CLI::App* catalogue = program.add_subcommand(
        "catalogue", "The star catalogue KATALOG.DAT: import a table of stars into its columns, list its stars, "
                     "check every line.");
    catalogue->set_help_flag("--help", "show this text");
    // None is allowed, so a bare "nocta catalogue" passes the parser and reaches the command
    // below, whose error names the choices.
    catalogue->require_subcommand(0, 1);
    catalogue->footer(std::string("nocta catalogue COMMAND --help tells the options of each.\n\n") + kStatusText);
    commands.push_back({catalogue, [](const std::optional<std::string>&) -> int {
                            throw UsageError("name what to do: import FILE, list [FILE] or check [FILE]");
                        }});

    // import works on the named FILE alone, so the lambda that calls runImport drops the data
    // directory it is given.
    subcommand(
        *catalogue, commands, "import",
        "A table of stars (CSV or TSV with a header row) written as KATALOG.DAT lines on standard output.",
        "Columns, named in the header row in any order and letter case (other columns are passed over): name (at "
        "most 9 characters of ASCII); ra, hours (2.81542) or h:m:s (2:48:55.5), J2000; dec, degrees (-5.25) or "
        "d:m:s with its sign (-05:15:00), J2000; epoch, the heliocentric Julian date of a primary minimum, full "
        "(2452500.581) or less 2400000 (52500.581); period, days; and at most one of half_width, the half-width "
        "of the minimum as a fraction of the period, or duration_hours, the whole eclipse's length in hours. An "
        "empty epoch, period or half-width leaves its columns blank (none). The delimiter is a tab when the "
        "header holds one, else a semicolon when it holds semicolons and no comma, else a comma; fields may be "
        "quoted as RFC 4180 quotes them; blank lines and lines starting with # are passed over. The names of the "
        "published table of elements (ra_j2000_h, dec_j2000_deg, epoch_hjd_minus_2400000, period_d, "
        "halfwidth_frac_P) are taken as well.\n\n"
        "Numbers keep the digits written (a half-width without its leading zero, .065); sexagesimal values are "
        "rounded to the five decimals their columns hold, half-widths from durations to three. A row is refused, and told "
        "on stderr with its line and why, when it holds fewer or more fields than the header, its name is "
        "empty, longer than 9 characters, holds a letter outside ASCII or repeats an earlier name (letter case "
        "and extra blanks aside), its ra or dec is empty, or a value is no number, has more digits than its columns "
        "hold or lies outside the ranges every reading of the catalogue checks (right ascension 0 to 24 hours, "
        "declination -90 to +90, epoch 10000 to 99999 after 2400000 is taken off, period positive, half-width "
        "0 to 0.5). Then nothing is written and the status is 1; with --skip-refused the rows that fit are "
        "written, and the status is still 1.\n\n"
        "--output FILE writes the lines to FILE, put in place whole once all are there, and leaves FILE as it "
        "was when nothing is written: nocta catalogue import stars.csv --output KATALOG.DAT replaces a "
        "catalogue only by one whose every row fits. A file larger than 256 MB or a line longer than 65536 "
        "bytes is refused as no table of stars.",
        [](const CatalogueArguments& a, const std::optional<std::string>&) { return runImport(a); },
        [](CLI::App& c, CatalogueArguments& a) {
            // Required, unlike in list and check: runImport takes the path straight from a.file
            // and has no default for it.
            a.fileOption = c.add_option("FILE", a.file, "the table of stars, CSV or TSV")
                               ->required()
                               ->check(CLI::Validator(CLI::ExistingFile).description(""))
                               ->group("Positionals");
            // The pointer is kept because runImport decides by it, and not by an empty path,
            // whether to write to a file.
            a.outputOption =
                c.add_option("--output", a.output,
                             "write the lines to FILE instead of standard output: the whole file, put in place "
                             "only once every line is there, or nothing at all (an existing FILE is replaced)")
                    ->type_name("FILE")
                    ->group("Options");
            // Other words are refused during parsing, so runImport can test for "tsv" and take the
            // rest as katalog.
            c.add_option("--to", a.to,
                         "the form written: katalog, KATALOG.DAT's fixed columns (default), or tsv, a table of stars "
                         "with a header row, which holds names of any length, eccentric orbits and magnitudes")
                ->check(CLI::IsMember({"katalog", "tsv"}))
                ->type_name("FORM")
                ->group("Options");
            // Changes what is written, not the status, which runImport takes from the refusals
            // alone.
            c.add_flag("--skip-refused", a.skipRefused,
                       "write the rows that fit when some are refused (the status is 1 all the same)")
                ->group("Options");
        });

    subcommand(
        *catalogue, commands, "list", "The stars of the catalogue in file order.",
        "Fields, in this order: name, ra (hours, J2000), dec (degrees, J2000), epoch (heliocentric Julian date "
        "of a primary minimum less 2400000), period (days), half_width (of the minimum, a fraction of the "
        "period); each number as the file holds it. Formats: text, an aligned table under the fields' names, "
        "\"-\" where the catalogue gives none (an epoch, period or half-width of 0); csv (RFC 4180, a header row; "
        "nocta catalogue import reads it back); json, an array of objects, null where none. A line that no "
        "reading can take stops the listing with its message (nocta catalogue check tells them all).",
        runList, [](CLI::App& c, CatalogueArguments& a) {
            catalogueFileOption(c, a);
            // These words must match the tests in runList, where "json" and "csv" are compared and
            // anything else gives the aligned table.
            addFormatOption(c, a.common, {"text", "csv", "json"});
        });

    subcommand(
        *catalogue, commands, "check", "Every problem of every line of the catalogue, with the checks of every "
                                       "reading.",
        "Each problem names the line, the columns of the field, the text that stands there, the value read and "
        "what a value there must be; a line may have several. Formats: text, one line per problem as the menu "
        "would stop with it, then the count of stars and problems; json, an array of objects with the keys "
        "line, first_column, last_column, field, text, value (null when the text is no number), expected, "
        "message. The status is 1 when there is any problem.",
        runCheck, [](CLI::App& c, CatalogueArguments& a) {
            catalogueFileOption(c, a);
            // No csv here: runCheck and checkStarTable know "json" and treat any other format as
            // text.
            addFormatOption(c, a.common, {"text", "json"});
        });
}

}  // namespace nocta::cli
