#include "dialogues/nightly_report.hpp"

#include <optional>
#include <string>

#include "calendar/julian_date.hpp"
#include "dialogues/answers.hpp"
#include "dialogues/framed_report.hpp"
#include "dialogues/served_years_text.hpp"
#include "dialogues/typed_date.hpp"
#include "dialogues/year_file_notice.hpp"
#include "ephemeris/served_years.hpp"
#include "ephemeris/year_file.hpp"
#include "catalogue/catalogue.hpp"
#include "night/night_chart.hpp"
#include "night/night_almanac.hpp"
#include "night/night_sky.hpp"
#include "platform/format.hpp"
#include "platform/page_display.hpp"
#include "platform/screen.hpp"
#include "platform/system_date.hpp"

namespace nocta {

namespace {

using namespace layout;

// One date: the report and the charts.  false when the report ended the
// option.
bool reportDate(Platform& platform, const Site& site, Catalogue& catalogue, YearFileChannel& yearFiles,
                ReducedJD reportJD) {
    Console& con = platform.console;

    // The day record of the date, from the year of the (rolled-over) date.
    const DayRecord day = yearFiles.readDay(reportJD);
    const NightSky sky = nightSky(reportJD, day, site);

    if (site.framedReport) {
        const FramedReport framed = framedReport(site, nightAlmanac(reportJD, day, site));
        for (const std::string& r : framed.records) con.write(r);
        con.pause();
        if (!framed.chartsFollow) return false;
    }

    // A chart for every group of seven stars, and for the stars left over.
    Screen screen;
    PageDisplay display(platform);
    int group = 0;
    while (std::optional<StarGroup> stars = catalogue.nextGroup()) {
        ++group;
        const NightChart chart = nightChart(sky, *stars, site);
        GraphicsMode mode(screen, con);
        drawNightChart(screen, chart, [&con](std::string_view r) { con.write(r); });
        display.present(screen, nightChartPageName(reportJD, group));
    }
    return true;
}

}  // namespace

void nightlyReport(Platform& platform, const Site& site) {
    Console& con = platform.console;
    Catalogue catalogue(platform.data);
    YearFileChannel yearFiles(platform.data, consoleYearFileNotice(con));
    const CivilDate today = systemDate();

    bool askDirectly = false;  // the date prompt without the default first
    while (true) {
        // The date: the default, or one typed.
        CivilDate date = today;
        if (!askDirectly) {
            con.prompt(record(" Gregorian date => ", I(2, today.day), ",", I(2, today.month), ",", I(5, today.year),
                              " <= [Y/n] ===>"));
            askDirectly = oneLetterAnswer(con, "Nn") == 'N';
        }
        if (askDirectly) {
            auto typed = readTypedDate(con);
            askDirectly = false;
            // A read error, or a day or month that no calendar has: the
            // default prompt again.
            if (!typed) continue;
            date = *typed;
        }
        if (!isServedYear(date.year)) {
            con.text(kServedYearsTextSlovak);
            continue;
        }

        // The report of the date, then of the following days while asked.
        ReducedJD reportJD = julianFromCalendar(date.day, date.month, date.year);
        while (true) {
            if (!reportDate(platform, site, catalogue, yearFiles, reportJD)) return;
            con.prompt(record(" Another date (t=", "\"", "tommorow", "\"", ") [Y/n/t] ===> "));
            const char answer = oneLetterAnswer(con, "NnTt");
            if (answer == 'N') return;
            if (answer != 'T') {
                askDirectly = true;
                break;
            }
            reportJD += 1.0;
            // Past the last year the year files cover: the default prompt.
            if (!isServedYear(calendarFromJulian(reportJD).year)) {
                con.text(kServedYearsTextSlovak);
                break;
            }
        }
    }
}

}  // namespace nocta
