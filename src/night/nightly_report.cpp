#include "night/nightly_report.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calendar/angles.hpp"
#include "calendar/julian_date.hpp"
#include "calendar/time_texts.hpp"
#include "calendar/typed_date.hpp"
#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/sun_events.hpp"
#include "ephemeris/served_years.hpp"
#include "ephemeris/year_file.hpp"
#include "minima/catalogue.hpp"
#include "night/minima_in_window.hpp"
#include "night/night_chart.hpp"
#include "night/star_altitude_series.hpp"
#include "platform/format.hpp"
#include "platform/page_display.hpp"
#include "platform/screen.hpp"
#include "platform/system_date.hpp"

namespace nocta {

namespace {

using namespace fmt;

const char* const kPressEnter = " Press <ENTER> to continue ";
const char* const kFrameEdge = "  **********************************************";

// A time of day reduced once into 0..24 (0 and 24 themselves stay).
double reducedOnce(double hours) {
    if (hours < 0) hours += 24.0;
    if (hours > 24) hours -= 24.0;
    return hours;
}

std::string frameBlank() { return record("  *", X(44), "*"); }

// One line of the Sun's events, e.g. "  *  Rise        => 7 h 32.5 m".
std::string sunLine(const char* label, double zoneTime, int blanks) {
    const HoursAndMinutes<double> t = splitHoursMinutes(zoneTime);
    return record("  *  ", label, I(2, t.hours), " h", F(5, 1, t.minutes), " m", X(blanks), "*");
}

// The facts of one date that the framed report shows.
struct DayFacts {
    double latitudeDegrees;
    double longitudeWest;
    int zoneOffset;
    ReducedJD reportJD;
    SunEventTimes sun;
    double riseZone, culminationZone, setZone;
    double moonAge;
};

// The framed report; false when it ends the option (the Sun does not set,
// or no nautical night), after its pause.
bool writeFramedReport(Console& con, const DayFacts& f) {
    con.emptyLine();
    con.write(kFrameEdge);
    con.write(frameBlank());
    con.text(" *     ===> Geographical coordinates <===     *");
    con.write(frameBlank());
    con.write(frameBlank());
    con.write(record("  *  Lat.  ==> ", F(9, 4, f.latitudeDegrees), "\u00B0  Long. ==>", F(9, 4, f.longitudeWest),
                     "\u00B0 *", slash, "  *  Zone time = UT ", A(1, f.zoneOffset > 0 ? "+" : "-"),
                     I(3, std::llabs(f.zoneOffset)), " h", X(21), "*"));
    con.write(frameBlank());
    con.text(" *          ===> Today (0h UT) <===           *");
    con.write(frameBlank());
    con.write(record("  *  Julian date ====> ", F(14, 1, f.reportJD + 2400000.0), "          *"));
    Sexagesimal st = splitHours(siderealTimeAtZeroUT(f.reportJD), 1);
    con.write(record("  *  Sidereal time ==> ", I(2, st.whole), "h ", I(2, st.minutes), "m ", F(4, 1, st.seconds), "s",
                     X(9), "  *"));
    con.write(frameBlank());
    con.text(" *         ===> Sun (zone time) <===          *");

    // The Sun: three branches on the sunrise.
    con.write(frameBlank());
    const AltitudeEvents& horizon = f.sun.horizon();
    if (!horizon.passages) {
        con.text(horizon.alwaysBelow() ? " *   Sun does not rise                      *"
                                       : " *   Sun does not set                       *");
        con.write(sunLine("Culmination ==> ", f.culminationZone, 15));
        con.write(frameBlank());
        if (horizon.alwaysAbove()) {
            con.text(kPressEnter);
            con.pause();
            return false;
        }
    } else {
        con.write(record(sunLine("Rise        => ", f.riseZone, 16), slash,
                         sunLine("Culmination => ", f.culminationZone, 16), slash,
                         sunLine("Set         => ", f.setZone, 16)));
    }

    // The night, from the end to the beginning of nautical twilight.
    const AltitudeEvents& nautical = f.sun.nautical();
    if (nautical.alwaysAbove()) {
        con.text(" Nautical twilight does not occur ...");
        con.text(kPressEnter);
        con.pause();
        return false;
    }
    // A Sun always 12 degrees down makes a night of 24 hours.
    float length = nautical.passages
                       ? static_cast<float>(nautical.passages->morning - nautical.passages->evening + 24.0)
                       : 24.0f;
    if (length > 24) length -= 24;
    const HoursAndMinutes<float> night = splitHoursMinutes(length);
    con.write(record("  *  Lenght of the night ==> ", I(2, night.hours), " h ", F(4, 1, night.minutes), " m", X(7), "*"));
    con.write(frameBlank());
    con.text(" *      ==> Moon (next midnight UT) <===      *");
    con.write(record("  *  Phase ==> ", F(5, 1, f.moonAge), " days", X(22), "*"));
    con.write(kFrameEdge);
    return true;
}

// The page name of a chart: night-YYYY-MM-DD-G.
std::string chartPageName(ReducedJD jd, int group) {
    CalendarMoment d = calendarFromJulian(jd);
    char text[40];
    std::snprintf(text, sizeof text, "night-%04d-%02d-%02d-%d", d.year, d.month, static_cast<int>(d.day), group);
    return text;
}

struct Site {
    double latitude, longitudeWest;
    int zoneOffset;
    double reportSwitch, nightSpan;
};

// One date: the report and the charts.  false when the report ended the
// option.
bool reportDate(Platform& platform, const Site& site, Catalogue& catalogue, YearFileChannel& yearFiles,
                ReducedJD reportJD) {
    Console& con = platform.console;

    // The day record of the date, from the year of the (rolled-over) date.
    const DayRecord day = yearFiles.readDay(reportJD);

    // The Sun's transit and events; the window around the lower transit.
    const double transit = meridianTransitUT(reportJD, site.longitudeWest, day.sun.ra, day.sun.raPerDay);
    const SunEvents sun = sunEvents(site.latitude, day.sun, transit, site.nightSpan);
    const NightWindow window = nightWindow(transit, sun.windowHalfWidth);

    if (site.reportSwitch != 0.0) {
        const std::optional<SunPassages>& horizon = sun.times.horizon().passages;
        DayFacts facts{site.latitude * kDegreesPerRadian32,
                       site.longitudeWest,
                       site.zoneOffset,
                       reportJD,
                       sun.times,
                       horizon ? reducedOnce(site.zoneOffset + horizon->morning) : 0.0,
                       reducedOnce(site.zoneOffset + transit),
                       horizon ? reducedOnce(site.zoneOffset + horizon->evening) : 0.0,
                       day.moonAge};
        if (!writeFramedReport(con, facts)) return false;
        con.pause();
    }

    // The Moon over the window (the whole-day window starts at 12h UT).
    const std::optional<SunPassages>& nautical = sun.times.nautical().passages;
    const MoonEvents moon =
        moonEvents(reportJD, day.moon, site.longitudeWest, site.latitude,
                   nautical ? std::optional(darkHours(nautical->evening, nautical->morning)) : std::nullopt, window);

    // A chart for every group of seven stars, and for the stars left over.
    Screen screen;
    PageDisplay display(platform);
    NightChart chart;
    chart.window = window;
    chart.zoneOffset = site.zoneOffset;
    chart.reportJD = reportJD;
    chart.moonAge = day.moonAge;
    chart.sun = sun.times;
    chart.moonAltitudes = moon.altitudes;
    int group = 0;
    while (std::optional<StarGroup> stars = catalogue.nextGroup()) {
        ++group;
        chart.stars = stars->count;
        for (std::size_t k = 0; k < stars->stars.size(); ++k) {
            chart.names[k] = stars->stars[k].name;
            chart.periods[k] = stars->stars[k].period;
        }
        chart.minima = minimaInWindow(reportJD, stars->stars, day.earth, window);
        chart.altitudes = starAltitudeSeries(reportJD, site.longitudeWest, site.latitude, stars->stars, window);
        GraphicsMode mode(screen, con);
        drawNightChart(screen, con, chart);
        display.present(screen, chartPageName(reportJD, group));
    }
    return true;
}

}  // namespace

void nightlyReport(Platform& platform, double latitude, double longitudeWest, int zoneOffset, double reportSwitch,
                   double nightSpan) {
    Console& con = platform.console;
    const Site site{latitude, longitudeWest, zoneOffset, reportSwitch, nightSpan};
    Catalogue catalogue(platform.data);
    YearFileChannel yearFiles(platform);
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
