#include "dialogues/observing_tables.hpp"

#include <array>
#include <optional>
#include <string>

#include "calendar/julian_date.hpp"
#include "calendar/light_time.hpp"
#include "dialogues/answers.hpp"
#include "dialogues/output_file_question.hpp"
#include "dialogues/served_years_text.hpp"
#include "dialogues/star_name_question.hpp"
#include "dialogues/typed_date.hpp"
#include "dialogues/year_file_notice.hpp"
#include "ephemeris/served_years.hpp"
#include "ephemeris/year_file.hpp"
#include "catalogue/catalogue.hpp"
#include "minima/observing_runs.hpp"
#include "platform/format.hpp"
#include "platform/system_date.hpp"
#include "platform/text_file.hpp"

namespace nocta {

namespace {

using layout::A;
using layout::I;
using layout::X;

struct DateRange {
    ReducedJD first, last;
};

// The "Beginning" and "End" prompts with [Y/n/w(whole year)].
DateRange askDateRange(Console& console) {
    CivilDate shown = systemDate();
    DateRange range{};
    for (int which = 0; which < 2; ++which) {
        const char* label = which == 0 ? "Beginning" : "End";
        while (true) {
            console.prompt(layout::record(X(2), A(10, label), " Date => ", I(2, shown.day), ",", I(2, shown.month),
                                       ",", I(5, shown.year), " [Y/n/w(whole year)]", " ===>"));
            const char answer = oneLetterAnswer(console, "NnWw");
            const bool wholeYear = answer == 'W';
            if (answer == 'N') {
                // A read error, or a day or month that is no calendar field:
                // the same question again.
                auto typed = readTypedDate(console);
                if (!typed) continue;
                if (!isServedYear(typed->year)) {
                    console.text(kServedYearsText);
                    continue;
                }
                shown = *typed;
            }
            // An offered date too (today's, or the end a month on) must lie in
            // the years the ephemeris and the calendar serve.
            if (!isServedYear(shown.year)) {
                console.text(kServedYearsText);
                continue;
            }
            // The whole year of the date shown, from either prompt.
            if (wholeYear) return {julianFromCalendar(1, 1, shown.year), julianFromCalendar(31, 12, shown.year)};
            break;
        }
        ReducedJD accepted = julianFromCalendar(shown.day, shown.month, shown.year);
        if (which == 0) {
            range.first = accepted;
            // The end proposed a month later.
            CalendarMoment later = calendarFromJulian(accepted + 30.0);
            shown = {static_cast<int>(later.day), later.month, later.year};
        } else {
            range.last = accepted;
        }
    }
    return range;
}

}  // namespace

void writeObservingTable(Platform& platform, const Site& site, TableKind kind) {
    Console& console = platform.console;
    Catalogue catalogue(platform.data);
    // No file without an answer; a file that stays only once the table has
    // its star.
    std::optional<OutputFile> file = askOutputFile(console, OutputFileFor::table);
    if (!file) return;
    TextOutput& out = file->out();

    // The header goes in at once.
    out.write(tableHeader(kind));

    DateRange range = askDateRange(console);
    const YearFileNotice creating = consoleYearFileNotice(console);
    ensureYearFile(platform.data, calendarFromJulian(range.first).year, creating);

    std::optional<CatalogueEntry> star = askCatalogueStar(console, catalogue);
    if (!star) return;
    if (culminatesBelowMinimum(site, star->declinationRadians)) return;

    // What the star's runs, altitudes and light time take from the star and
    // the site alone, once for all the dates.
    const RunGeometry geometry =
        runGeometry(site.latitudeRadians, star->rightAscension, star->declinationRadians, site.minAltitudeRadians);
    const std::array<double, 3> toward = lightTimeDirection(star->declinationRadians, star->rightAscension);

    YearFileChannel channel(platform.data, creating);
    // The first date always, then on to the last one.
    for (ReducedJD jd = range.first;; jd += 1.0) {
        DayRecord day = channel.readDay(jd);
        if (auto night = tableNight(jd, day, site, geometry)) {
            const double lightTime = heliocentricCorrection(toward, day.earth);
            if (kind == TableKind::observing) {
                out.write(observingLine(jd, day.moonAge, *night, runPhases(jd, lightTime, *star, *night),
                                        tableMoon(jd, day, site, *night)));
            } else {
                MinimaList minima =
                    predictMinima(jd, night->runs, *star, lightTime, geometry, site.longitudeWestDegrees);
                if (minima.count > 0)
                    for (const std::string& r :
                         minimaNightRecords(jd, day.moonAge, *night, runPhases(jd, lightTime, *star, *night), minima))
                        out.write(r);
            }
        }
        if (jd + 1.0 > range.last) break;
    }
    file->keep();
}

}  // namespace nocta
