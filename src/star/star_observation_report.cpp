#include "star/star_observation_report.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "calendar/julian_date.hpp"
#include "calendar/time_texts.hpp"
#include "ephemeris/day_ephemeris.hpp"
#include "minima/catalogue.hpp"
#include "ephemeris/served_years.hpp"
#include "platform/format.hpp"
#include "platform/output_file_prompt.hpp"
#include "platform/text_file.hpp"
#include "shell/date_entry.hpp"
#include "star/local_sidereal_time.hpp"
#include "star/precess_to_date.hpp"
#include "star/star_at_moment.hpp"

namespace nocta {

using namespace fmt;

namespace {

// The moment of the observation, asked until it is a date the ephemeris
// serves (the years 1988 to 2099).
ReducedJD askMoment(Console& con) {
    con.text(" JD e.g., 51234.432, Greg. date e.g., 5,2,2001");
    while (true) {
        con.prompt(record(" Julian or gregorian date ==> "));
        std::string answer = con.readA(11);
        std::optional<ReducedJD> jd = dateFromEntry(con, answer);
        if (!jd)
            tellNotADate(con);
        else if (!isServedMoment(*jd))
            con.text(kServedYearsText);
        else
            return *jd;
    }
}

// (I3,I3,F5.1) of a split value, its sign shown also on a whole part of 0.
std::string sexagesimalFields(const Sexagesimal& s) {
    return record(wholeField(3, s), I(3, s.minutes), F(5, 1, s.seconds));
}

// The two coordinate lines of one equinox.
void writeCoordinates(TextOutput& out, std::string_view label, EquatorialPosition p) {
    out.write(record(" Declination   ", A(4, label), " => ", sexagesimalFields(splitSexagesimal(p.dec, 1))));
    out.write(record(" Right ascension ", A(4, label), " => ", sexagesimalFields(splitHours(p.ra, 1))));
}

// An hours-minutes-seconds line of the moment.
std::string timeRecord(std::string_view label, const Sexagesimal& t) {
    return record(label, I(2, t.whole), " h", I(3, t.minutes), " m", F(6, 2, t.seconds), " s");
}

}  // namespace

void starObservationReport(Platform& platform, double latitude, double longitudeWest, double minAltitude) {
    Console& con = platform.console;
    using std::numbers::pi;
    const std::string rule = record(" ****************************************** ");

    // The catalogue first: without it there is nothing to report on.
    Catalogue catalogue(platform.data);
    // No file without an answer; a file that stays only once the report has
    // its star.
    std::optional<OutputFile> file = askOutputFile(con, " The file already exists...");
    if (!file) return;
    TextOutput& out = file->out();

    // The site.
    out.write(rule);
    out.text("Geographical coordinates ");
    out.write(record(" Lat. => ", F(9, 4, latitude * 180 / pi), " degress", " Long. => ", F(9, 4, longitudeWest),
                     " degrees"));

    // The moment: Julian date, calendar date, UT and local sidereal time.
    // The date and UT as shown (a time that rounds to 24 h is 0 h of the
    // next day); the computations take the moment itself.
    ReducedJD jd = askMoment(con);
    ShownMoment shown = shownMoment(jd, 2);
    out.write(rule);
    out.write(record(" Julian date  ==> ", F(13, 5, jd + 2400000.0)));
    out.write(record(" Gregorian date ==> ", I(2, shown.day), ".", I(2, shown.month), ".", I(4, shown.year), " ",
                     A(10, slovakWeekday(weekdayIndex(shown.date)))));
    CalendarMoment date = calendarFromJulian(jd);
    double f = date.day - static_cast<int>(date.day);
    double ut = f * 24.0;
    out.write(timeRecord(" UT  ==> ", shown.time));
    double lst = localSiderealTime(jd, ut, longitudeWest);
    out.write(timeRecord(" Local sidereal time ==> ", splitHours(lst, 2)));
    out.write(rule);

    // The star and its linear ephemeris.
    std::optional<CatalogueEntry> star = catalogue.askCatalogueStar(con);
    if (!star) return;
    std::string name = star->name;
    lowerCaseName(name);
    // A11 of a 9-character name: right-aligned.
    out.write(record(" Object ==> ", X(2), A(9, name)));
    out.write(record(" Heliocentric ephemeris:  JD_o ==> ", F(13, 5, star->minimumEpoch + 2400000.0),
                     " Perioda ==> ", F(12, 8, star->period)));
    out.text(" Ekvatoreal coordinates ");

    // Coordinates for J2000.0 (the file's own degrees: a round trip through
    // radians would print 30 degrees as 29 59 60.0) and of date.
    EquatorialPosition mean{star->rightAscension, star->declinationDegrees};
    writeCoordinates(out, "2000", mean);
    EquatorialPosition ofDate = precessToDate(platform.data, mean, jd);
    writeCoordinates(out, "date", ofDate);
    double dec = ofDate.dec * pi / 180.0;

    // A star whose culmination stays below the minimum altitude is not
    // observable here at all: the report ends with its coordinates.
    if (pi / 2 - latitude + dec < minAltitude) {
        file->keep();
        return;
    }

    // The Earth–Moon barycentre at 0h UT of the date and a day later, always
    // from the state table.
    EphemerisFiles ephemeris(platform.data);
    DayEphemeris sunAndMoon = dayEphemeris(ephemeris, jd + 1.0, DayStart::stateTable);
    ephemeris.recordSaved();

    StarAtMoment s = starAtMoment(ofDate.ra, dec, star->minimumEpoch, star->period, jd, f, lst, latitude, sunAndMoon);
    out.write(record(" Geocentric epoch ===> ", s.cycle ? I(8, *s.cycle) : std::string(8, '*')));
    out.write(record(" JD_hel      ===> ", F(13, 5, s.heliocentricJD + 2400000.0)));
    out.write(record(" Hel. cor.  ===> ", F(13, 5, s.heliocentric.lightTime), " days"));
    out.write(record(" Hel. cor.  ===> ", F(13, 5, s.heliocentric.velocity), " [km/s]"));
    out.write(record(" Hour angle  ===> ", sexagesimalFields(splitHours(s.hourAngle, 1))));
    out.write(record(" Height ==> ", sexagesimalFields(splitSexagesimal(s.height * 180 / pi, 1))));
    if (s.airmass)
        out.write(record(" Airmass   ===> ", F(8, 5, *s.airmass)));
    else
        out.text(" The star is below horizon ...");
    file->keep();
}

}  // namespace nocta
