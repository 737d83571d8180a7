// nocta plan: the night plan as a page for a browser (HTML with inline SVG)
// or as a picture of its own (SVG, PNG), from the minima planner.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <span>

#include "calendar/julian_date.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/minima_writers.hpp"
#include "cli/names.hpp"
#include "cli/typed_text.hpp"
#include "cli/quoted_text.hpp"
#include "cli/usage_error.hpp"
#include "dialogues/year_file_notice.hpp"
#include "catalogue/catalogue.hpp"
#include "page/plan_page.hpp"
#include "page/svg_png.hpp"
#include "planner/planner.hpp"
#include "platform/console.hpp"
#include "platform/format.hpp"
#include "platform/record_file.hpp"
#include "platform/system_date.hpp"

namespace nocta::cli {

namespace {


// The PNG picture: 1.5 pixels a unit of the SVG's, 1500 pixels wide, and
// a week at the most (some 10,000 pixels tall, 60 MB while it is drawn).
constexpr double kPngPixelsPerUnit = 1.5;
constexpr int kMostPngNights = 7;

constexpr const char* kStatusText =
    "Exit status: 0 success (also when nothing is found), 1 a fault in the data files or a file "
    "that cannot be "
    "written, 2 a command line that asks for something impossible.";

// The options write into these fields while the command line is read and runPlan reads them
// afterwards, so one object has to last from registration to the run.
struct PlanArguments {
    CommonOptions common;
    PlannerOptions planner;
    std::string out;
};

// Tests the shape alone: ten characters, dashes at positions 4 and 7, digits or dashes elsewhere.
// So 2024-13-40 counts as a date here and goes on to nightRange, not to the star names. The length
// is tested first, which keeps text[4] and text[7] in range.
bool isNightDate(const std::string& text) {
    if (text == "today" || text == "tomorrow") return true;
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// The minima of the request: the planner's, as `nocta minima` lists them.
// Kept in this one place, so that the page always shows what the list does.
std::vector<MinimumRecord> plannedRecords(const PlannerRequest& request, const Zone& zone) {
    std::vector<MinimumRecord> records;
    for (const PlannedMinimum& m : plannedMinima(request))
        records.push_back(minimumRecord(m, zone));
    return records;
}

std::string fieldText(const std::array<FieldText, kMinimumFields.size()>& fields,
                      std::string_view name) {
    // The texts stand in the order of kMinimumFields, so the index of the name is the index of its
    // text. A field without a value and a name that is not in the table both give "-": a misspelt
    // name shows as a dash, not as an error.
    for (std::size_t k = 0; k < kMinimumFields.size(); ++k)
        if (kMinimumFields[k] == name) return fields[k].text.value_or("-");
    return "-";
}

ReducedJD reducedOf(const MinimumRecord& m, UtcSeconds moment) {
    // Counts from the minimum's own Julian date instead of converting the moment afresh, so the
    // eclipse bar and the minimum share one origin. A start 5400 seconds before utcMin lies 5400 /
    // 86400 = 0.0625 day before jdMin.
    return m.jdMin - kJulianDateOffset +
           static_cast<double>((moment - m.utcMin).count()) / 86400.0;
}

std::string magnitudeText(double magnitude) { return layout::fixed(2, magnitude); }

// The star's magnitudes from its maximum to a minimum of that kind (their
// difference the depth) in its band, as a table of stars gives them; empty
// without them.
std::string magnitudeRange(const CatalogueEntry& star, MinimumKind kind) {
    // With 8.10 at maximum, 9.35 at this kind of minimum and band V the text is "8.10-9.35 V".
    // With one of the two magnitudes it says which one it is, and the band still follows; with
    // neither, the band is not given alone.
    const std::optional<double> atMinimum = star.magnitudeAt(kind);
    std::string text;
    if (star.magnitudeMax && atMinimum)
        text = magnitudeText(*star.magnitudeMax) + "-" + magnitudeText(*atMinimum);
    else if (star.magnitudeMax)
        text = magnitudeText(*star.magnitudeMax) + " at maximum";
    else if (atMinimum)
        text = magnitudeText(*atMinimum) + " at minimum";
    else
        return "";
    return star.band.empty() ? text : text + " " + trimmedText(star.band);
}

// A minimum as a row of the page: its numbers as the list writes them, and
// what the catalogue tells of its star (none for a star not found).
PlanRow planRow(const MinimumRecord& m, const Zone& zone, const StarNight& night,
                const CatalogueEntry* star) {
    // The cells, details and data below take their numbers from these texts, so the page rounds
    // nothing differently from the list.
    const auto fields = minimumFieldTexts(m);
    const MinimumKind kind =
        m.type == MinimumType::primary ? MinimumKind::primary : MinimumKind::secondary;
    const std::string variable = star ? trimmedText(star->type) : "";
    const std::string range = star ? magnitudeRange(*star, kind) : "";
    const std::optional<double> depth = star ? star->depthAt(kind) : std::nullopt;
    PlanRow row;
    row.star = m.star;
    row.variable = variable;
    const std::string depthText = depth ? "depth " + magnitudeText(*depth) : "";
    // The label has room for the magnitudes or else the depth.
    row.about = range.empty() ? depthText : range;
    row.primary = m.type == MinimumType::primary;
    // Reduced like the night's axis, so that the two can be compared and drawn on one scale.
    row.minimum = m.jdMin - kJulianDateOffset;
    row.night = night;
    const std::string type(typeName(m.type));
    // The list's minutes, rounded as it rounds them.
    const Zone ut = Zone::fixedHours(0);
    const std::string zoneMin = clockText(m.utcMin, zone);
    const std::string utMin = clockText(m.utcMin, ut);
    std::string eclipse = "-", eclipseUt;
    // Without both ends the bar stays unset and the table's cell keeps its "-".
    if (m.utcStart && m.utcEnd) {
        row.eclipse = Moments{reducedOf(m, *m.utcStart), reducedOf(m, *m.utcEnd)};
        eclipse = clockText(*m.utcStart, zone) + "-" + clockText(*m.utcEnd, zone);
        eclipseUt =
            clockText(*m.utcStart, ut) + "-" + clockText(*m.utcEnd, ut);
    }
    const std::string degree = "\u00b0";
    // Joins the parts that are there with commas: type EA, range "8.10-9.35 V" and depth 1.25 give
    // "EA, 8.10-9.35 V, depth 1.25". A missing type leaves no leading comma, and with no part at
    // all the line is not inserted below.
    std::string catalogued = variable;
    for (const std::string& part : {range, depthText})
        if (!part.empty()) catalogued += (catalogued.empty() ? "" : ", ") + part;
    row.details = {
        m.star + ", " + type + " minimum at " + zoneMin + " (" + utMin + " UT)",
        // (A minimum without a duration has no eclipse line: its row has no bar.)
        m.utcStart ? "Eclipse " + eclipse + " (" + eclipseUt + " UT)" : "",
        m.utcStart ? "Altitude " + fieldText(fields, "alt_start") + degree + ", " +
                         fieldText(fields, "alt_min") + degree + ", " + fieldText(fields, "alt_end") +
                         degree + "; azimuth " + fieldText(fields, "az_start") + degree + ", " +
                         fieldText(fields, "az_min") + degree + ", " + fieldText(fields, "az_end") + degree +
                         " at start, minimum, end"
                   : "Altitude " + fieldText(fields, "alt_min") + degree + ", azimuth " +
                         fieldText(fields, "az_min") + degree + " at minimum",
        // The Moon's light is the night's, in its heading and the table.
        "Moon " + fieldText(fields, "moon_separation") + degree + " away, altitude " +
            fieldText(fields, "moon_alt") + degree,
        "Rule met: " + fieldText(fields, "rule_met") +
            (m.met == RuleMet::partial
                 ? ", " + fieldText(fields, "inside_fraction") + " of the eclipse in a run"
                 : ""),
        // The geocentric JD is the table's row data; the ephemeris's HJD is shown.
        "Cycle " + fieldText(fields, "cycle") + ", HJD " + fieldText(fields, "hjd_min")};
    // This goes before the insertion below, since both work on the second line: the empty eclipse
    // line is taken out, then the catalogue's line is put in under the title. The other way round,
    // the erasure would remove the catalogue's line and leave the empty one.
    if (!m.utcStart) row.details.erase(row.details.begin() + 1);
    if (!catalogued.empty()) row.details.insert(row.details.begin() + 1, catalogued);
    // One cell for each heading of page.columns, in the same order; the second to fourth are the
    // ones withoutDescription cuts. A column added, moved or dropped has to change in all three
    // places.
    row.cells = {m.star,
                 variable.empty() ? "-" : variable,
                 range.empty() ? "-" : range,
                 depth ? magnitudeText(*depth) : "-",
                 type,
                 zoneMin,
                 utMin,
                 eclipse,
                 fieldText(fields, "alt_start"),
                 fieldText(fields, "alt_min"),
                 fieldText(fields, "alt_end"),
                 fieldText(fields, "az_start"),
                 fieldText(fields, "az_min"),
                 fieldText(fields, "az_end"),
                 fieldText(fields, "moon_separation"),
                 fieldText(fields, "moon_illumination"),
                 fieldText(fields, "cycle"),
                 fieldText(fields, "hjd_min")};
    // Row data leaves out a field without a value, where a cell shows "-".
    for (std::size_t k = 0; k < kMinimumFields.size(); ++k)
        if (fields[k].text) row.data.emplace_back(std::string(kMinimumFields[k]), *fields[k].text);
    return row;
}

// The section of the night that holds a moment: the one whose axis holds
// it, else the last that began before it.
std::size_t nightOf(std::span<const PlanNightSection> nights, ReducedJD t) {
    // The sections are in date order. A moment between one sunrise and the next sunset goes to the
    // earlier night, and one before the first axis to section 0. The result is used as an index,
    // so there must be at least one section.
    std::size_t found = 0;
    for (std::size_t k = 0; k < nights.size(); ++k) {
        if (t >= nights[k].sky.axis.from && t <= nights[k].sky.axis.to) return k;
        if (nights[k].sky.axis.from <= t) found = k;
    }
    return found;
}

// Works in three stages: the command line is checked and the minima computed, then the page's
// heading and skies are set up, then rows are made and written. The page's rows and functions
// point into locals such as stars, minima and site, so these must stay unchanged and alive until
// the output is done.
int runPlan(const PlanArguments& a, const std::optional<std::string>& dataDirBefore) {
    a.planner.checkRule();
    const CivilDate today = systemDate();
    std::vector<std::string> names = a.planner.names;
    // The option's count, not its text, tells whether it was given, so a value that was not typed
    // is not taken for a request.
    std::optional<std::string> from =
        a.planner.fromOption->count() ? std::optional(a.planner.from) : std::nullopt;
    std::optional<std::string> to =
        a.planner.toOption->count() ? std::optional(a.planner.to) : std::nullopt;
    // DATE: a first positional that is a night's date.
    if (!names.empty() && isNightDate(names.front())) {
        if (from || to)
            throw UsageError("DATE " + quotedText(names.front()) +
                             " and --from/--to: give one of them");
        from = names.front();
        // Taken out of the names, or the date would be looked up as a star in the catalogue.
        names.erase(names.begin());
    }
    const NightRange range = nightRange(from, to, today);
    // Refused before the data directory is opened or anything is computed, so an impossible
    // request costs no work.
    if (a.common.format == "png" && nightCount(range) > kMostPngNights)
        throw UsageError("--format png draws at most " + std::to_string(kMostPngNights) +
                         " nights, not " + std::to_string(nightCount(range)) +
                         ": html or svg take any range");
    const DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    const CommandSite site = chooseSite(a.common.siteChoice(a.planner.minAltitudeGiven()), data);
    // Messages about year files go to stderr, which keeps them out of standard output.
    Console messages(std::cin, std::cerr);
    const std::vector<CatalogueEntry> stars =
        requestedStars(data, a.planner.catalogueGiven(), names);
    const PlannerRequest request = a.planner.request(
        data, site, julianFromCalendar(range.first.day, range.first.month, range.first.year),
        julianFromCalendar(range.last.day, range.last.month, range.last.year), stars,
        consoleYearFileNotice(messages));
    const std::vector<MinimumRecord> minima = plannedRecords(request, site.zone);

    // The stars of the rows, by their written names.
    const Site& place = site.place;
    struct RowStar {
        RunGeometry geometry;
        const CatalogueEntry* entry;
    };
    // Keyed by the trimmed name, which has to match the name in a minimum's record for a row to
    // find its star. try_emplace keeps the first entry of a repeated name. The entry pointers lead
    // into stars.
    std::map<std::string, RowStar> geometry;
    for (const CatalogueEntry& star : stars)
        geometry.try_emplace(trimmedText(star.name),
                             RowStar{runGeometry(place.latitudeRadians, star.rightAscension,
                                                 star.declinationRadians, place.minAltitudeRadians),
                                     &star});

    const Zone& zone = site.zone;
    PlanPage page;
    const int nights = nightCount(range);
    page.title = "Night plan, " + site.label + ", " + isoDate(range.first) +
                 (nights == 1 ? "" : " to " + isoDate(range.last));
    MinimaScope scope{site.label,  site.latitude, site.longitudeEast, site.minAltitude,
                            zone.name(), range,         request.rule,       request.minFraction};
    scope.baselineMinutes = request.baselineMinutes;
    scope.sunAltitude = request.sunAltitudeDegrees;
    // The list's own heading lines, capitalised.
    for (std::string line : {siteText(scope), ruleText(scope), nightsText(scope)}) {
        // The cast to unsigned char is needed because toupper is undefined for a negative char.
        // Capitalising comes first: the test below looks for "Rule" with its capital to add the
        // chart's legend to that line alone.
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        page.heading.push_back(line + (line.starts_with("Rule")
                                           ? "; the part inside a run solid, the rest hatched"
                                           : ""));
    }
    page.zone = zone.name();
    // Minutes from UT at the given moment, asked anew for each one, so a clock change within the
    // range is followed. An offset of 19800 seconds gives 330. The zone is held by reference and
    // belongs to site.
    page.offset = [&zone](ReducedJD t) {
        return static_cast<int>(zone.offsetAt(utcFromJulian(t + kJulianDateOffset)).count() /
                                60);
    };
    page.minAltitude = site.minAltitude;
    page.columns = {"Star",      "Variable", "Magnitude", "Depth",    "Type",    "Minimum",
                    "UT",        "Eclipse",  "Alt. start", "Alt. min", "Alt. end", "Az. start",
                    "Az. min",   "Az. end",  "Moon sep.", "Moon lit", "Cycle",   "HJD"};
    // A catalogue that tells no star's type, magnitudes or depth (KATALOG.DAT's
    // columns cannot) gets no empty columns for them: a month's page stays small.
    const bool described = std::any_of(stars.begin(), stars.end(), [](const CatalogueEntry& star) {
        return !trimmedText(star.type).empty() || star.magnitudeMax || star.magnitudeMinPrimary ||
               star.magnitudeMinSecondary || star.depthPrimary || star.depthSecondary;
    });
    // Cuts the second to fourth cells, Variable, Magnitude and Depth. It is applied once to the
    // headings and once to each row; missing either, or cutting twice, would put the numbers under
    // the wrong headings.
    const auto withoutDescription = [described](std::vector<std::string>& cells) {
        if (!described) cells.erase(cells.begin() + 1, cells.begin() + 4);
    };
    withoutDescription(page.columns);

    // One channel serves the skies of all the nights.
    YearFileChannel days(data, request.creating);
    for (int n = 0; n < nights; ++n) {
        const CivilDate evening = addDays(range.first, n);
        // The reference holds only until the next emplace_back, which may move the sections; it is
        // not kept beyond this turn of the loop.
        PlanNightSection& night = page.nights.emplace_back();
        night.title = "Night of " + isoDate(evening);
        night.sky =
            planSky(julianFromCalendar(evening.day, evening.month, evening.year), days, place,
                    request.sunAltitudeDegrees);
    }
    // The minima of each night, and a night's rows made when it is written.
    std::vector<std::vector<const MinimumRecord*>> ofNight(page.nights.size());
    // Pointers into minima, not copies; within a night they keep the order of the list.
    for (const MinimumRecord& m : minima)
        ofNight[nightOf(page.nights, m.jdMin - kJulianDateOffset)].push_back(&m);
    // Completes a section whose sky is already set: its rows, its summary line and its data. Rows
    // are appended and the summary counts them, so it runs once for each night, and the count
    // comes after the loop.
    auto fill = [&](PlanNightSection& night, const std::vector<const MinimumRecord*>& records) {
        for (const MinimumRecord* m : records) {
            // A record whose name matches no star still gets its row, with an empty StarNight and
            // no catalogue text.
            const auto g = geometry.find(m->star);
            const StarNight star =
                g == geometry.end() ? StarNight{}
                                    : starNight(night.sky, g->second.geometry,
                                                place.longitudeWestDegrees);
            night.rows.push_back(
                planRow(*m, zone, star, g == geometry.end() ? nullptr : g->second.entry));
            withoutDescription(night.rows.back().cells);
        }
        const PlanSky& sky = night.sky;
        // The limit is an altitude, negative below the horizon, and the text counts degrees down:
        // -18 is written "18" and -10.5 is written "10.5".
        const double down = -request.sunAltitudeDegrees;
        const std::string degreesDown = layout::fixed(down == std::round(down) ? 0 : 1, down);
        auto clock = [&](ReducedJD t) {
            return clockText(utcFromJulian(t + kJulianDateOffset), zone);
        };
        night.about = "Sunset " + clock(sky.axis.from) + ", sunrise " + clock(sky.axis.to);
        if (sky.dark)
            night.about +=
                "; dark (Sun " + degreesDown + "\u00b0 down) " + clock(sky.dark->from) + "-" + clock(sky.dark->to);
        // Adding 0.5 before the cast rounds to the nearest percent: 0.437 gives 44.2, written 44.
        night.about += "; Moon " +
                       std::to_string(static_cast<int>(sky.moonIllumination * 100 + 0.5)) + "% lit";
        night.data = {{"sunset", utcText(utcFromJulian(sky.axis.from + kJulianDateOffset))},
                      {"sunrise", utcText(utcFromJulian(sky.axis.to + kJulianDateOffset))}};
        night.about += "; " + std::to_string(night.rows.size()) +
                       (night.rows.size() == 1 ? " minimum" : " minima");
    };

    const std::string& format = a.common.format;
    auto write = [](AtomicOutput& file, const std::string& text) {
        file.write({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    };
    if (format == "html") {
        // A night at a time: the page's memory is one night's markup.
        AtomicOutput file(a.out);
        write(file, planPageOpening(page));
        for (std::size_t n = 0; n < page.nights.size(); ++n) {
            fill(page.nights[n], ofNight[n]);
            write(file, planNightSection(page, page.nights[n], n));
            // The rows are dropped as soon as their markup is written; the section itself stays,
            // since the loop still counts over page.nights.
            page.nights[n].rows = {};
        }
        write(file, planPageClosing());
        file.commit();
    } else {
        // A picture's height is known from all its nights.
        for (std::size_t n = 0; n < page.nights.size(); ++n) fill(page.nights[n], ofNight[n]);
        const std::string picture = planPictureSvg(page);
        if (format == "png") {
            // The scale turns a picture 1000 units wide into 1500 pixels.
            writeSvgAsPng(picture, a.out, kPngPixelsPerUnit);
        } else {
            AtomicOutput file(a.out);
            write(file, picture);
            file.commit();
        }
    }
    // Finding nothing is no failure: the file has been written with its nights, and the status
    // stays 0.
    if (minima.empty()) std::cerr << "nocta: no observable minima\n";
    return finishOutput(0);
}

}  // namespace

void addPlanCommand(CLI::App& program, std::vector<Command>& commands) {
    auto args = std::make_shared<PlanArguments>();
    CLI::App* c = program.add_subcommand("plan",
                                         "The night plan: a page a browser opens from a file, with "
                                         "a chart per night of every observable minimum "
                                         "(the eclipse as a bar, the star's altitude, the "
                                         "twilights, the Moon) and a table of the same minima.");
    c->set_help_flag("--help", "show this text");
    addCommonOptions(*c, args->common, {});
    // Registers the list's options whole, then takes out those that do not suit a page. The
    // removal has to come before addFormatOption, as CLI11 refuses a second option of the same
    // name. CLI11 destroys a removed option, so planner.formatOption must not be used afterwards,
    // while fromOption and toOption stay valid for runPlan.
    addPlannerOptions(*c, args->planner, true);
    // The page's forms instead of the list's, and no reasons on stderr: the
    // page shows each night whole.
    c->remove_option(args->planner.formatOption);
    c->remove_option(c->get_option("--wide"));
    c->remove_option(c->get_option("--explain"));
    addFormatOption(*c, args->common, {"html", "svg", "png"});
    c->add_option("--out", args->out, "the file to write (replaced when there)")
        ->option_text("FILE")
        ->required()
        ->group("Output");
    c->footer(
        std::string(
            "DATE: a first NAME that is YYYY-MM-DD, today or tomorrow names the night (as --from). "
            "The minima are those nocta minima lists for the same options. Formats: html, one "
            "self-contained page (inline SVG and CSS, nothing fetched; a night-vision theme); svg, "
            "the charts alone as a picture, one night under the other; png, the same picture drawn "
            "1500 pixels wide (by librsvg, loaded only then), for up to 7 nights.\n\n") +
        kStatusText);
    // The callback holds a share of args, which keeps the fields the options are bound to alive
    // after this function returns.
    commands.push_back({c, [args](const std::optional<std::string>& dataDirBefore) {
                            return runPlan(*args, dataDirBefore);
                        }});
}

}  // namespace nocta::cli
