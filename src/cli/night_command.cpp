// nocta night: the almanac of one date, the numbers of the nightly report
// and the lines of its chart.
#include <CLI/CLI.hpp>

#include <array>
#include <iostream>
#include <memory>
#include <sstream>

#include "calendar/julian_date.hpp"
#include "calendar/sexagesimal.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/field_table.hpp"
#include "cli/night_dates.hpp"
#include "dialogues/year_file_notice.hpp"
#include "ephemeris/year_file.hpp"
#include "night/night_almanac.hpp"
#include "platform/format.hpp"
#include "star/erfa_almanac.hpp"

namespace nocta::cli {

namespace {

// Shown by --help below the options. Keys, units and accuracies are written out by hand, so a
// change to kNightFields or to a value put by runNight needs the same change here.
constexpr const char* kFooter =
    "DATE is YYYY-MM-DD, today or tomorrow (NOCTA_TODAY is honoured); default today; 1988-2099. The night is "
    "the one that begins on that evening.\n\n"
    "Values (JSON keys, text lines): date; jd, the Julian date at 0h UT; sidereal_time, the Greenwich mean "
    "sidereal time at 0h UT, hours (IAU 2006, UT1 taken as UTC); sunrise, sun_culmination, sunset, the Sun's rise, meridian transit and "
    "set on the date; civil_dusk, civil_dawn, nautical_dusk, nautical_dawn, astronomical_dusk, "
    "astronomical_dawn, the Sun at -6, -12 and -18 degrees in the evening and the next morning; night_hours, "
    "the night from nautical dusk to dawn, hours (24 when the Sun stays 12 degrees down); moonrise, "
    "moon_culmination, moonset, the Moon's last rise, highest point and set while the Sun is 12 degrees or "
    "more down (in polar night from 12 h to 36 h UT), as the observing table finds them; moon_age, days "
    "since the last new Moon at 0h UT of the next day (the Moon's and the Sun's ecliptic longitudes equal); moon_illumination, the Moon's illuminated fraction at the "
    "middle of the night (the Sun's lower culmination). Times are ISO 8601 UTC to the second; null (text "
    "\"-\") where the event does not occur. The Sun's times are the nightly report's, which holds the "
    "declination at its 0h UT value: rise and set within 2 minutes of an accurate almanac up to 55 "
    "degrees of latitude, the twilights up to 40 degrees; where the Sun crosses an altitude at a grazing "
    "angle (summer twilights from 50 degrees, rise and set beyond 64) up to 24 minutes off between 64 and 70 degrees. The sidereal time and the Moon's age are ERFA's; "
    "the menu's nightly report keeps its own (its sidereal time half a second ahead, its age reckoned from "
    "right ascensions, up to 1.2 days off).\n\n"
    "Formats: text, one line per value, times also in the site's zone; json, one object.\n\n"
    "Exit status: 0 success, 1 a fault in the data files, 2 a command line that asks for something "
    "impossible.";

struct NightArguments {
    CommonOptions common;
    // Stands when DATE is left out: the option is not required, and CLI11 leaves a bound variable
    // as it is when nothing was given for it.
    std::string date = "today";
};

// The values in their order: JSON keys, text lines.
constexpr std::array<std::string_view, 18> kNightFields = {
    "date", "jd", "sidereal_time",
    "sunrise", "sun_culmination", "sunset",
    "civil_dusk", "civil_dawn", "nautical_dusk", "nautical_dawn", "astronomical_dusk", "astronomical_dawn",
    "night_hours",
    "moonrise", "moon_culmination", "moonset", "moon_age", "moon_illumination"};

// Settles the date first, so that a wrong DATE is told before a data directory is opened, then the
// site, then reads the Sun and Moon of the date and turns the almanac into texts. The JSON and the
// text form are written from the same texts, so a number cannot differ between them.
int runNight(const NightArguments& a, const std::optional<std::string>& dataDirBefore) {
    const CivilDate today = systemDate();
    const CivilDate evening = nightDate(a.date, today, "DATE");
    const DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    const CommandSite site = chooseSite(a.common.siteChoice(), data);
    const Site& place = site.place;

    // A year file being made is told as the menu tells it, on stderr.
    Console messages(std::cin, std::cerr);
    // Declared after messages, from which its notice is made, and so destroyed before it. The
    // console writes to stderr, which leaves stdout to the almanac alone.
    YearFileChannel yearFiles(data, consoleYearFileNotice(messages));
    const ReducedJD date = julianFromCalendar(evening.day, evening.month, evening.year);
    const NightAlmanac n = nightAlmanac(date, yearFiles.readDay(date), place);

    // Each value with, in the text form, a note after it.
    std::array<FieldText, kNightFields.size()> values;
    std::array<std::string, kNightFields.size()> notes;
    // The place of the next value in kNightFields. Each put fills one place and moves on, so the
    // calls below must follow the order of the names, one call per name: a call too few shifts the
    // later values under wrong keys, one too many writes past the arrays.
    std::size_t at = 0;
    auto put = [&](std::optional<std::string> text, bool number, std::string note = {}) {
        values[at] = {std::move(text), number};
        notes[at++] = std::move(note);
    };
    // The true marks the text as a number for the writers; the date and the times go in with
    // false.
    auto number = [&](int decimals, const std::optional<double>& value, std::string note = {}) {
        put(numberField(decimals, value).text, true, std::move(note));
    };
    // A time: UTC, and the zone's time beside it in the text form.
    auto time = [&](const std::optional<double>& hours) {
        // An absent event still takes its place, so that the values after it stay under their own
        // names.
        if (!hours) return put(std::nullopt, false);
        // The hours count from 0h UT of the evening's date and may pass 24: 27.5 is 03:30 UTC of
        // the next morning. The zone's text is made from the same whole second as the UTC text, so
        // the two agree.
        const UtcSeconds utc = utcFromJulian(date + kJulianDateOffset + *hours / 24.0);
        put(utcText(utc), false, localText(site.zone.at(utc)));
    };
    // Fills two places, dusk and then dawn, also when the Sun does not reach the altitude; both
    // are absent then.
    auto twilight = [&](const std::optional<Twilight>& t) {
        time(t ? std::optional(t->dusk) : std::nullopt);
        time(t ? std::optional(t->dawn) : std::nullopt);
    };
    // The command line's sidereal time and Moon's age are ERFA's; the menu
    // keeps its own (the report's formula is 0.53 s ahead, its age is
    // reckoned from right ascensions).
    const std::optional<double> siderealTime = greenwichMeanSiderealHours(date);
    // One day on, to 0h UT of the date after the evening, which is the moment the note beside the
    // value names.
    const std::optional<double> moonAge = moonAgeDays(date + 1.0);
    // Split to one decimal of a second, the same number of decimals that layout::fixed prints in
    // the note below.
    const Sexagesimal st = splitHours(siderealTime.value_or(0.0), 1);
    put(isoDate(evening), false);
    // A Julian day begins at noon, so at 0h UT the value ends in .5 and one decimal gives it
    // exactly: 2000-01-01 is 2451544.5.
    number(1, date + kJulianDateOffset, "at 0h UT");
    number(6, siderealTime,
           std::to_string(st.whole) + "h " + std::to_string(st.minutes) + "m " + layout::fixed(1, st.seconds) +
               "s, Greenwich mean, at 0h UT");
    time(n.sunrise);
    time(n.sunCulmination);
    time(n.sunset);
    twilight(n.civil);
    twilight(n.nautical);
    twilight(n.astronomical);
    number(4, n.nightHours ? std::optional<double>(*n.nightHours) : std::nullopt, "hours, nautical dusk to dawn");
    time(n.moonrise);
    time(n.moonCulmination);
    time(n.moonset);
    number(2, moonAge, "days since new Moon, at 0h UT of the next day");
    // The moment in the note comes from moonIlluminationAt, which counts hours from 0h UT of the
    // date as the other times do.
    number(2, n.moonIllumination,
           "at " + utcText(utcFromJulian(date + kJulianDateOffset + n.moonIlluminationAt / 24.0)) + ", the middle of the night");

    // The whole answer is gathered before any of it goes to stdout, so a failure while it is being
    // laid out leaves no half table or broken JSON behind.
    std::ostringstream out;
    if (a.common.format == "json") {
        writeJsonObject(out, kNightFields, values);
    } else {
        out << "Almanac of " << isoDate(evening) << " at the site " << site.label << " ("
            << coordinatesText(site.latitude, site.longitudeEast) << "), zone " << site.zone.name()
            << "; times UTC, then in the zone\n";
        writeFieldLines(out, kNightFields, values, notes);
    }
    std::cout << out.str();
    return finishOutput(0);
}

}  // namespace

// CLI11 keeps references to the bound fields and fills them while parsing, after this function has
// returned. The callback's copy of the shared pointer keeps the arguments alive until the command
// runs.
void addNightCommand(CLI::App& program, std::vector<Command>& commands) {
    auto args = std::make_shared<NightArguments>();
    CLI::App* c = program.add_subcommand(
        "night",
        "The almanac of one date at the site: sidereal time, the Sun's rise, culmination and set, the twilights, "
        "the length of the night, the Moon's rise, culmination and set in the dark, its age and phase.");
    // Replaces CLI11's own flag, which also answers to -h; here only --help is left.
    c->set_help_flag("--help", "show this text");
    c->add_option("DATE", args->date, "the date: YYYY-MM-DD, today or tomorrow (default today)")
        ->option_text(" ")
        ->group("Positionals");
    addCommonOptions(*c, args->common, {"text", "json"});
    c->footer(kFooter);
    commands.push_back({c, [args](const std::optional<std::string>& dataDirBefore) {
                            return runNight(*args, dataDirBefore);
                        }});
}

}  // namespace nocta::cli
