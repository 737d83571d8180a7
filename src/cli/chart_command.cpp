// nocta chart night | year: the pages of the night charts and of the year
// chart written as PNG files, without dialogue or window.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

#include "calendar/julian_date.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/typed_text.hpp"
#include "cli/night_dates.hpp"
#include "cli/quoted_text.hpp"
#include "cli/usage_error.hpp"
#include "dialogues/year_file_notice.hpp"
#include "ephemeris/served_years.hpp"
#include "ephemeris/year_file.hpp"
#include "catalogue/catalogue.hpp"
#include "minima/year_chart.hpp"
#include "night/night_sky.hpp"
#include "page/chart_svg.hpp"
#include "platform/errors.hpp"
#include "platform/png_writer.hpp"
#include "platform/record_file.hpp"
#include "platform/screen.hpp"

namespace nocta::cli {

namespace {

constexpr const char* kStatusText =
    "Exit status: 0 success, 1 a fault in the data files or a page that cannot be written, 2 a command line "
    "that asks for something impossible.";

// Goes into the help of both night and year, between the command's own text and the exit status.
// It describes what Pages and siteInName do, so a change to the file names or the listing must be
// made here too.
constexpr const char* kPagesText =
    "The pages are the menu's, pixel for pixel, named as its --charts pages are; DIR is created when missing, "
    "and a page of the same name there is replaced. Formats: text, the path of each page, one per line; "
    "json, an array of objects with the keys path and stars (the names on the page); svg, the same content as "
    "vector pictures instead of the PNG pages, legible at any size, with the site in their names and titles "
    "(night-2027-01-12-1-conf-dat.svg), their paths listed as text.";

// The site in a picture's file name: its label in lower case, letters and
// digits kept, the rest one hyphen; --lat/--lon by their coordinates.
std::string siteInName(const CommandSite& site) {
    // A label that starts with "--" is an option's name and not a place, so the coordinates take
    // its part.
    const std::string label =
        site.label.starts_with("--") ? coordinatesText(site.latitude, site.longitudeEast) : site.label;
    std::string out;
    // The unsigned type matters: std::isalnum and std::tolower are undefined for a negative char,
    // which a letter outside ASCII could give.
    for (unsigned char ch : label) {
        if (std::isalnum(ch))
            out += static_cast<char>(std::tolower(ch));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    // A label without a single letter or digit would leave the file name ending in a bare hyphen.
    return out.empty() ? "site" : out;
}

// "conf.dat (49.5000 N 20.0000 E)".
std::string siteInTitle(const CommandSite& site) {
    // Unlike siteInName this gives the coordinates in every case and keeps the label as it is,
    // since a title has no characters to avoid.
    return site.label + " (" + coordinatesText(site.latitude, site.longitudeEast) + ")";
}

// The parser fills these members in place through references bound in addOne, so an instance must
// stay at one address from there until its command has run. catalogueOption is null until addOne
// sets it, and both run functions dereference it.
struct ChartArguments {
    CommonOptions common;
    std::string when, out, catalogue;
    CLI::Option* catalogueOption = nullptr;
};

// The pages written so far: their paths and stars, for the listing.
class Pages {
public:
    // Made before any page is computed, so an unusable directory is told at once.
    explicit Pages(const std::filesystem::path& dir) : dir_(dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        // create_directories also reports no creation for a directory that was already there, so
        // its result is not used; the error code and the test for a directory decide. Without an
        // error code, the path is taken to be a file.
        if (ec || !std::filesystem::is_directory(dir_))
            throw dataError(dir_, 0, "cannot be made a directory for the pages: " + (ec ? ec.message() : "a file"));
    }

    void save(const Screen& screen, const std::string& name, std::vector<std::string> stars) {
        const std::filesystem::path path = dir_ / (name + ".png");
        savePng(screen, path);
        // Reached only when savePng has returned, so a page whose writing throws is not recorded.
        written_.push_back({path.string(), std::move(stars)});
    }

    // A vector picture, put in place whole.
    void saveSvg(const std::string& svg, const std::string& name, std::vector<std::string> stars) {
        const std::filesystem::path path = dir_ / (name + ".svg");
        AtomicOutput file(path);
        // The bytes are passed as a view into svg, with no copy made here.
        file.write({reinterpret_cast<const unsigned char*>(svg.data()), svg.size()});
        file.commit();
        written_.push_back({path.string(), std::move(stars)});
    }

    // The listing, once every page is written.
    int list(const std::string& format) const {
        // The whole listing is put together before anything is printed. The JSON dump throws on
        // text that is not valid UTF-8, and this way no half array has reached standard output by
        // then.
        std::ostringstream out;
        if (format == "json") {
            // The ordered kind keeps path before stars; the plain json type would sort the keys by
            // name.
            nlohmann::ordered_json pages = nlohmann::ordered_json::array();
            for (const Written& w : written_) pages.push_back({{"path", w.path}, {"stars", w.stars}});
            out << pages.dump(2) << "\n";
        } else {
            // Taken for svg as well as text, as both list plain paths.
            for (const Written& w : written_) out << w.path << "\n";
        }
        // Goes to standard error, so that standard output stays an empty list of paths or a valid
        // empty JSON array.
        if (written_.empty()) std::cerr << "nocta: the catalogue holds no stars: no pages\n";
        std::cout << out.str();
        return finishOutput(0);
    }

private:
    struct Written {
        std::string path;
        std::vector<std::string> stars;
    };
    std::filesystem::path dir_;
    std::vector<Written> written_;
};

// The date is parsed before the data directory is opened, so a mistyped date is reported first.
// The pages are then drawn and saved one group at a time, and the paths are printed at the end; an
// exception on the way leaves the earlier pages on disk and prints no listing.
int runNightCharts(const ChartArguments& a, const std::optional<std::string>& dataDirBefore) {
    const CivilDate evening = nightDate(a.when.empty() ? "today" : a.when, systemDate(), "DATE");
    const DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    const CommandSite site = chooseSite(a.common.siteChoice(), data);
    // The chart's window by conf.dat's night length whatever the site, as
    // the menu chooses it.
    Site place = site.place;
    // Set on a copy, as is the zone offset further down, so site keeps its own values for the
    // titles and names.
    place.nightSpanHours = readSite(data).nightSpanHours;
    Pages pages(a.out);

    // Notices about year files go to standard error and so do not mix with the listing.
    Console messages(std::cin, std::cerr);
    YearFileChannel yearFiles(data, consoleYearFileNotice(messages));
    const ReducedJD date = julianFromCalendar(evening.day, evening.month, evening.year);
    // The sky must come before the zone offset, because the moment at which the zone is asked
    // depends on sky.transit. Only nightChart in the loop below sees the new offset.
    const NightSky sky = nightSky(date, yearFiles.readDay(date), place);
    // Zone time on the chart in the zone's whole hours at the night's middle.
    place.zoneOffsetHours = wholeZoneHours(site.zone, utcFromJulian(date + kJulianDateOffset + (sky.transit + 12.0) / 24.0));

    Catalogue catalogue(catalogueFile(data, *a.catalogueOption, a.catalogue), CatalogueForm::either);
    catalogue.requireStars();
    Screen screen;
    // Counts from 1 in the file names: it is raised where the page name is made, and the SVG title
    // after that uses the same number.
    int group = 0;
    const bool svg = a.common.format == "svg";
    while (std::optional<StarGroup> stars = catalogue.nextGroup()) {
        const NightChart chart = nightChart(sky, *stars, place);
        std::vector<std::string> names;
        // Bounded by count and not by the size of the array, since the last group may be short.
        for (int k = 0; k < stars->count; ++k)
            names.push_back(trimmedText(stars->stars[static_cast<std::size_t>(k)].listName));
        const std::string name = nightChartPageName(date, ++group);
        if (svg) {
            // With the site added, the same night charted for two sites gives two files in one
            // directory, while the PNG names carry no site and replace each other.
            pages.saveSvg(nightChartSvg(chart, "Night chart of " + isoDate(evening) + " at " + siteInTitle(site) +
                                                   ", page " + std::to_string(group)),
                          name + "-" + siteInName(site), std::move(names));
            continue;
        }
        // One Screen serves all pages, so the mode is set anew before each drawing.
        screen.setVideoMode(kGraphicsMode);
        drawNightChart(screen, chart);
        pages.save(screen, name, std::move(names));
    }
    return pages.list(a.common.format);
}

// The year is settled before any file is touched. All stars are read in one go, since
// yearChartPages divides them into pages itself, whereas the night charts take them group by
// group.
int runYearChart(const ChartArguments& a, const std::optional<std::string>& dataDirBefore) {
    int year = systemDate().year;
    if (!a.when.empty()) {
        // Exactly four digits are demanded first, so std::stoi below can neither throw nor accept
        // a sign or trailing letters: +202 and 202x are both refused.
        const bool digits = a.when.size() == 4 && a.when.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || !isServedYear(std::stoi(a.when)))
            throw UsageError("YEAR " + quotedText(a.when) + " is no year of 1988-2099");
        // Reached only for a year that has passed both tests, so the conversion is sure to
        // succeed.
        year = std::stoi(a.when);
    } else if (!isServedYear(year)) {
        // The clock's year is held to the same range as a typed one, and the message asks for YEAR
        // because the user gave none to correct.
        throw UsageError("today's year " + std::to_string(year) + " lies outside 1988-2099: give YEAR");
    }
    const DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    const CommandSite site = chooseSite(a.common.siteChoice(), data);
    // A reference is enough here, as nothing in the place is changed for the year chart.
    const Site& place = site.place;
    Pages pages(a.out);

    Catalogue catalogue(catalogueFile(data, *a.catalogueOption, a.catalogue), CatalogueForm::either);
    catalogue.requireStars();
    // The largest int stands for no limit on the number of stars.
    const std::vector<CatalogueEntry> stars = catalogue.readCatalogueList(std::numeric_limits<int>::max());
    Console messages(std::cin, std::cerr);
    YearFileChannel yearFiles(data, consoleYearFileNotice(messages));
    Screen screen;
    for (const YearChartPage& page : yearChartPages(yearFiles, year, place, stars)) {
        std::vector<std::string> names;
        for (const CatalogueEntry& star : page.stars) names.push_back(trimmedText(star.listName));
        if (a.common.format == "svg") {
            // The page number is what follows the last hyphen of the page's name, so a name ending
            // in -3 gives page 3. A change to how pages are named would change this title.
            pages.saveSvg(yearChartSvg(page.stars, page.hours,
                                       "Year chart of " + std::to_string(year) + " at " + siteInTitle(site) +
                                           ", page " + page.name.substr(page.name.rfind('-') + 1)),
                          page.name + "-" + siteInName(site), std::move(names));
            continue;
        }
        screen.setVideoMode(kGraphicsMode);
        drawYearChartPage(screen, page.stars, page.hours);
        pages.save(screen, page.name, std::move(names));
    }
    return pages.list(a.common.format);
}

// Builds one subcommand and queues its handler. Nothing runs here: run is called with the filled
// arguments after the command line has been parsed.
void addOne(CLI::App& chart, std::vector<Command>& commands, const char* name, const char* about,
            const char* when, const char* whenHelp, const std::string& footer,
            int (*run)(const ChartArguments&, const std::optional<std::string>&)) {
    // Shared because parsing writes to these arguments after this function has returned. The copy
    // held by the queued handler keeps them alive, so commands must last until the parse and the
    // run are over.
    auto args = std::make_shared<ChartArguments>();
    CLI::App* c = chart.add_subcommand(name, about);
    c->set_help_flag("--help", "show this text");
    // Without leading dashes the name makes this a positional argument. It is not required, so
    // when stays empty if it is left out and each run function chooses its own default.
    c->add_option(when, args->when, whenHelp)->option_text(" ")->group("Positionals");
    c->add_option("--out", args->out, "the directory of the pages (made when missing)")
        ->option_text("DIR")
        ->required()
        ->group("Output");
    // These formats must match what the run functions and Pages::list tell apart: svg picks the
    // vector pictures, json the array, and anything else the plain paths.
    addCommonOptions(*c, args->common, {"text", "json", "svg"});
    // The option object belongs to the subcommand, so the stored pointer holds as long as the
    // CLI::App does.
    args->catalogueOption = addCatalogueOption(*c, args->catalogue);
    c->footer(footer + "\n\n" + kPagesText + "\n\n" + kStatusText);
    commands.push_back({c, [args, run](const std::optional<std::string>& dataDirBefore) {
                            return run(*args, dataDirBefore);
                        }});
}

}  // namespace

void addChartCommands(CLI::App& program, std::vector<Command>& commands) {
    CLI::App* chart = program.add_subcommand(
        "chart", "The chart pages of the menu written as PNG files: the night charts of a date, the year chart.");
    chart->set_help_flag("--help", "show this text");
    // None is allowed so that a bare "nocta chart" gets as far as the handler below, which answers
    // with a usage error naming the two charts; more than one is rejected by the parser.
    chart->require_subcommand(0, 1);
    chart->footer(std::string("nocta chart night --help and nocta chart year --help tell the options.\n\n") +
                  kStatusText);
    // Does no work of its own: it throws whatever it is given, so the chart command is useful only
    // through its subcommands.
    commands.push_back({chart, [](const std::optional<std::string>&) -> int {
                            throw UsageError("name the chart: night [DATE] --out DIR or year [YEAR] --out DIR");
                        }});
    addOne(*chart, commands, "night",
           "The night charts of a date, one page for every seven catalogue stars in catalogue order (the last "
           "page takes those left over), as menu choice 1 draws them.",
           "DATE", "YYYY-MM-DD, today or tomorrow (default today)",
           "DATE names the night that begins on that evening (NOCTA_TODAY is honoured); 1988-2099. The chart "
           "window is chosen as the menu chooses it, by the night length of conf.dat's line 2, whatever the "
           "site; zone time is labelled in the zone's whole hours at the middle of the night. The pages are "
           "drawn also on dates without a dark night (the menu draws them then when its report switch is 0).",
           runNightCharts);
    // Differs from night in its texts and its run function alone; --out, the formats, the site and
    // the catalogue options come from addOne, so an option added there reaches both.
    addOne(*chart, commands, "year",
           "The year visibility chart, seven catalogue stars to a page, as menu choice 2 draws it.",
           "YEAR", "the year, 1988-2099 (default this year)",
           "The longest observing run of each star in every night of the year (days 1 to 364), at the site's "
           "latitude and minimum altitude; longitude plays no part.",
           runYearChart);
}

}  // namespace nocta::cli
