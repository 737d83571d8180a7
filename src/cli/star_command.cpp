// nocta star: one catalogue star at moments of observation, the star
// observation report's values with the star's phase and BJD_TDB.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <numbers>
#include <sstream>

#include "calendar/julian_date.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/field_table.hpp"
#include "cli/moment_text.hpp"
#include "cli/names.hpp"
#include "cli/typed_text.hpp"
#include "cli/quoted_text.hpp"
#include "cli/usage_error.hpp"
#include "ephemeris/served_years.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/format.hpp"
#include "platform/text_file.hpp"
#include "star/barycentric_time.hpp"
#include "star/heliocentric_time.hpp"
#include "star/star_observation.hpp"

namespace nocta::cli {

namespace {

// The column names, their order and units repeat kStarFields and the row built in runStar, so a
// column changed there has to be changed here as well.
constexpr const char* kFooter =
    "MOMENT is a Julian date of UT, full (2461418.41667) or less 2400000 (61418.41667), or an ISO 8601 date or "
    "moment of UT (2027-01-12T22:00:00, with or without a trailing Z), as nocta convert takes it, within "
    "1988-2099. --at may be repeated; --at-file reads one moment per line (blank lines and lines starting "
    "with # are passed over).\n\n"
    "Values (JSON keys, CSV columns), for each moment: star; jd, the moment as a full Julian date; hjd, the "
    "heliocentric Julian date (UTC-based, the scale of the catalogue's epochs) and "
    "heliocentric_correction_days, the light time that gives it; rv_correction_kms, the Earth's heliocentric "
    "velocity towards the star (add it to a measured radial velocity); both for the centre of the Earth from "
    "ERFA's Earth at the moment itself (the star observation report's JD_hel and velocity come from the "
    "Earth-Moon barycentre of the day and differ by up to 0.06 s and 16 m/s); ra_date_hours, dec_date_degrees, "
    "the place precessed to the moment; "
    "hour_angle_hours; altitude_degrees, geometric; airmass, null at or below the horizon; cycle, the "
    "periods since the catalogue's epoch with their fraction, and phase, that fraction (0 at a primary "
    "minimum, the catalogue's secondary phase at a secondary), both on the heliocentric scale, null for a star without an ephemeris "
    "(period or epoch 0); bjd_tdb, the barycentric Julian date in Barycentric Dynamical Time, the scale "
    "minimum timings are published on (ERFA: leap seconds, the Earth's barycentric place, the star's J2000 "
    "direction). --observed takes the moments as observed times of minimum and adds o_minus_c_days, the "
    "heliocentric moment less the nearest predicted minimum, primary or secondary.\n\n"
    "Every value is given whatever the star's height: the minimum altitude does not apply.\n\n"
    "Formats: text, a block of lines per moment, each moment also in the site's zone; csv (RFC 4180, a header "
    "row); json, an array of objects (numbers as numbers, null where absent).\n\n"
    "Exit status: 0 success, 1 a fault in the data files, 2 a command line that asks for something "
    "impossible (an unknown star, a moment that is none or lies outside 1988-2099).";

// What the command line fills in. The two Option pointers tell whether their option was given at
// all, which the strings alone could not, as an empty string may also have been typed. The options
// belong to the CLI11 program, so the pointers hold as long as it does.
struct StarArguments {
    CommonOptions common;
    std::string atFile, catalogue;
    std::vector<std::string> nameWords, at;
    bool observed = false;
    CLI::Option *atFileOption = nullptr, *catalogueOption = nullptr;
};

// The names pair with the fields of a row by position, so this order must match the row built in
// runStar. The optional column has to stay last, because it is left out by shortening the list by
// one.
constexpr std::array<std::string_view, 14> kStarFields = {
    "star",
    "jd",
    "hjd",
    "heliocentric_correction_days",
    "rv_correction_kms",
    "ra_date_hours",
    "dec_date_degrees",
    "hour_angle_hours",
    "altitude_degrees",
    "airmass",
    "cycle",
    "phase",
    "bjd_tdb",
    "o_minus_c_days",  // with --observed only
};

// Decimals: Julian dates and days to 0.01 s, hours and degrees to 0.004",
// cycles to a millionth, velocities to 1 cm/s.
constexpr int kDayDecimals = 7, kAngleDecimals = 6, kCycleAndPhaseDecimals = 6, kVelocityDecimals = 5;

// A moment of the command line, within the years the ephemeris serves.
ReducedJD servedMoment(const std::string& text) {
    // The range is tested on the parsed value, so a full date, a reduced one and an ISO moment all
    // meet the same limits.
    const ReducedJD jd = momentFromText(text);
    if (!isServedMoment(jd)) throw UsageError(quotedText(text) + " lies outside 1988-2099, the years of the ephemeris");
    return jd;
}

// The most moments of one run: a bound on the memory an endless --at-file
// takes (a night of one exposure a second is some 40,000).
constexpr std::size_t kMostMoments = 1'000'000;

// The moments of --at, or of --at-file's lines; every bad line is told and
// nothing is computed.
std::vector<ReducedJD> moments(const StarArguments& a) {
    std::vector<ReducedJD> out;
    if (!a.atFileOption->count()) {
        // On the command line the first bad moment throws and ends the run; only the lines of a
        // file are collected and reported together below.
        for (const std::string& text : a.at) out.push_back(servedMoment(trimmedText(text)));
        return out;
    }
    std::ifstream in(a.atFile, std::ios::binary);
    if (!in) throw UsageError("--at-file " + quotedText(a.atFile) + " cannot be read");
    int bad = 0, number = 0;
    std::string line;
    for (TextLine read; (read = readTextLine(in, line)) != TextLine::end;) {
        // Every line is counted, blank and comment lines included, so the numbers in messages
        // match those of a text editor. A byte-order mark can stand only at the start of the file;
        // left in place it would become part of the first moment.
        if (++number == 1) dropByteOrderMark(line);
        // An overlong line throws at once instead of counting as one more bad line, since the file
        // is then taken to be no list of moments.
        if (read == TextLine::tooLong)
            throw UsageError("--at-file " + quotedText(a.atFile) + " line " + std::to_string(number) +
                             " is longer than " + std::to_string(kLongestTextLine) + " bytes: no list of moments");
        const std::string text = trimmedText(line);
        if (text.empty() || text[0] == '#') continue;
        // Tested before the push, so exactly 1,000,000 moments are accepted and the next one is
        // refused. Blank and comment lines have been passed over by then and do not count.
        if (out.size() == kMostMoments)
            throw UsageError("--at-file " + quotedText(a.atFile) + " holds more than " +
                             std::to_string(kMostMoments) + " moments, more than one run reports");
        try {
            out.push_back(servedMoment(text));
        } catch (const UsageError& e) {
            // The fault is told and reading goes on, so one run shows all the bad lines to be
            // corrected.
            ++bad;
            std::cerr << "nocta star: " << a.atFile << " line " << number << ": " << e.what() << "\n";
        }
    }
    // The loop can end on a read error as well as at the end of the file. Without this test a list
    // cut short by the error would be reported as if it were complete.
    if (in.bad()) throw UsageError("--at-file " + quotedText(a.atFile) + " cannot be read");
    // Stands before the test for an empty list, so a file with nothing but bad lines is reported
    // for those lines and not as holding no moment.
    if (bad) throw UsageError(std::to_string(bad) + (bad == 1 ? " line" : " lines") + " of --at-file " +
                              quotedText(a.atFile) + " hold no moment of 1988-2099");
    if (out.empty()) throw UsageError("--at-file " + quotedText(a.atFile) + " holds no moment");
    return out;
}

// The first star whose name is the one asked for, case and repeated blanks
// aside; its words may stand unquoted (star RZ Cas), as one star is named.
// A later line of that name is told on stderr, passed over.
CatalogueEntry findStar(const DataDir& data, const StarArguments& a) {
    std::string wanted;
    // The words are joined by single blanks, so star RZ Cas and star "RZ Cas" ask for the same
    // name.
    for (const std::string& word : a.nameWords) wanted += (wanted.empty() ? "" : " ") + word;
    const Catalogue catalogue(catalogueFile(data, *a.catalogueOption, a.catalogue), CatalogueForm::either);
    const CatalogueEntry& star = starNamed(catalogue, wanted);
    for (const RepeatedName& repeated : catalogue.repeatedNames())
        if (comparableName(repeated.name) == comparableName(wanted))
            std::cerr << "nocta: " << repeated.message(catalogue.path()) << "\n";
    // star refers into the local catalogue, which ends with this function, so the entry is
    // returned as a copy.
    return star;
}

// Computes one row per moment, then writes them all in the chosen format. The moments are read
// before the data directory is opened, so a mistyped moment is reported without any data file
// being needed. The text is gathered in a string first, so a fault thrown halfway leaves nothing
// on standard output.
int runStar(const StarArguments& a, const std::optional<std::string>& dataDirBefore) {
    if (a.at.empty() && !a.atFileOption->count()) throw UsageError("give the moments: --at MOMENT or --at-file FILE");
    const std::vector<ReducedJD> jds = moments(a);
    const DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    const CommandSite site = chooseSite(a.common.siteChoice(), data);
    // Every value at any height: the minimum altitude plays no part.
    const Site& place = site.place;
    const CatalogueEntry star = findStar(data, a);
    const LinearEphemeris& ephemeris = star.ephemeris;

    // Without --observed the last name is dropped, 13 of the 14, and the row below leaves out its
    // last field to match.
    const std::size_t fields = a.observed ? kStarFields.size() : kStarFields.size() - 1;
    const PrecessionCoefficients precession = readPrecessionCoefficients(data);
    const EquatorialDirection j2000{star.rightAscension, star.declinationDegrees};
    std::vector<FieldRow> rows;
    for (const ReducedJD jd : jds) {
        const ObservationMoment moment = observationMoment(jd, place);
        // Altitude and hour angle need the place of date, so the J2000 position is precessed
        // first. The heliocentric and barycentric times further down take the J2000 position
        // itself.
        const EquatorialDirection ofDate = precessToDate(precession, j2000, jd);
        // The declination goes in as radians while the right ascension stays in the catalogue's
        // unit. The height comes back in radians and is turned into degrees in the row.
        const StarInSky s = starInSky(ofDate.ra, ofDate.dec * std::numbers::pi / 180.0, moment.localSiderealTime,
                                      place.latitudeRadians);
        const std::optional<HeliocentricTime> h = heliocentricTime(jd, j2000.ra, j2000.dec);
        const std::optional<double> hjd = h ? std::optional<double>(h->hjd) : std::nullopt;
        std::optional<double> cycle, phase, offset;
        // Cycle, phase and offset all count from the heliocentric date, because the catalogue's
        // epochs are on that scale. Without a period and epoch, or without a heliocentric date,
        // all three stay empty and are shown as absent.
        if (ephemeris.complete() && hjd) {
            cycle = ephemeris.cycles(*hjd);
            if (const auto nearest = ephemeris.nearestMinimum(*hjd)) offset = *hjd - nearest->time;
        }
        if (cycle) {
            // The fraction as shown: one that rounds to 1 is the next cycle's 0.
            phase = layout::shownValue(kCycleAndPhaseDecimals, *ephemeris.phase(*hjd));
            if (*phase >= 1) phase = 0.0;
        }
        const std::optional<BarycentricTime> bjd = barycentricJulianDate(jd, star, place);
        // The values inside are reduced Julian dates; the offset is added back here so that the
        // columns hold full ones. A difference such as the light time takes no offset.
        FieldRow row = {
            FieldText{trimmedText(star.name), false},
            numberField(kDayDecimals, jd + kJulianDateOffset),
            numberField(kDayDecimals, hjd ? std::optional<double>(*hjd + kJulianDateOffset) : std::nullopt),
            numberField(kDayDecimals, h ? std::optional<double>(h->lightTime) : std::nullopt),
            numberField(kVelocityDecimals, h ? std::optional<double>(h->velocity) : std::nullopt),
            numberField(kAngleDecimals, ofDate.ra),
            numberField(kAngleDecimals, ofDate.dec),
            numberField(kAngleDecimals, s.hourAngle),
            numberField(kAngleDecimals, s.height * 180 / std::numbers::pi),
            numberField(5, s.airmass),
            numberField(kCycleAndPhaseDecimals, cycle),
            numberField(kCycleAndPhaseDecimals, phase),
            numberField(kDayDecimals, bjd ? std::optional<double>(bjd->bjdTdb + kJulianDateOffset) : std::nullopt),
        };
        if (a.observed) row.push_back(numberField(kDayDecimals, offset));
        rows.push_back(std::move(row));
    }

    // A view of kStarFields without a copy; its length must equal that of each row.
    const std::span<const std::string_view> names(kStarFields.data(), fields);
    std::ostringstream out;
    if (a.common.format == "json") {
        writeJsonRows(out, names, rows);
    } else if (a.common.format == "csv") {
        writeCsvRows(out, names, rows);
    } else {
        out << "Star " << trimmedText(star.name) << " at the site " << site.label << " ("
            << coordinatesText(site.latitude, site.longitudeEast) << "), zone " << site.zone.name() << "\n";
        for (std::size_t m = 0; m < rows.size(); ++m) {
            const ShownUtc utc = shownUtc(jds[m]);
            out << "\n"
                << utc.iso << "  " << shownZoneTime(jds[m], site.zone)
                << "\n";
            // The first field, the star's name, is skipped in names and values alike, as the
            // heading above has given it once for all the moments.
            writeFieldLines(out, names.subspan(1), std::span(rows[m]).subspan(1));
        }
    }
    std::cout << out.str();
    return finishOutput(0);
}

}  // namespace

void addStarCommand(CLI::App& program, std::vector<Command>& commands) {
    // CLI11 keeps references to these members and writes to them while parsing, after this
    // function has returned. The shared pointer captured by the callback below keeps them alive
    // until then.
    auto args = std::make_shared<StarArguments>();
    CLI::App* c = program.add_subcommand(
        "star",
        "One catalogue star at moments of observation: its heliocentric and barycentric Julian dates, the "
        "corrections, its place of date, hour angle, altitude and airmass, its cycle and phase, and with "
        "--observed the O-C of observed minima.");
    c->set_help_flag("--help", "show this text");
    c->add_option("NAME", args->nameWords,
                  "the star, a catalogue name matched without regard to case or repeated blanks (\"bet per\"; "
                  "its words may also stand unquoted, bet per)")
        ->required()
        ->option_text(" ")
        ->group("Positionals");
    // Kept so that --at-file can exclude it. moments reads the file whenever --at-file is given,
    // so if both were let through, the moments of --at would be ignored without a word.
    CLI::Option* at = c->add_option("--at", args->at, "a moment of UT; may be repeated")
                          ->option_text("MOMENT")
                          ->group("Moments");
    args->atFileOption = c->add_option("--at-file", args->atFile, "a file of moments of UT, one per line")
                             ->option_text("FILE")
                             ->group("Moments")
                             ->excludes(at);
    c->add_flag("--observed", args->observed,
                "the moments are observed times of minimum: add o_minus_c_days, the heliocentric moment less the "
                "nearest predicted minimum")
        ->group("Moments");
    addCommonOptions(*c, args->common, {"text", "csv", "json"});
    args->catalogueOption = addCatalogueOption(*c, args->catalogue);
    c->footer(kFooter);
    // Parsing only fills args; the work starts when the caller picks this entry and calls it, and
    // the number returned is the exit status.
    commands.push_back({c, [args](const std::optional<std::string>& dataDirBefore) {
                            return runStar(*args, dataDirBefore);
                        }});
}

}  // namespace nocta::cli
