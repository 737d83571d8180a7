/*
 * Lays out the star observation report as three groups of text records: the site, the moment and
 * the star. Each group is returned in print order and nothing is written here, so a caller can put
 * out the first two before the star is known. The astronomical values arrive computed; this code
 * converts units, splits angles and times into whole, minutes and seconds, and fills fixed-width
 * fields.
 */
#include "dialogues/star_report_records.hpp"

#include <numbers>
#include <string_view>

#include "calendar/julian_date.hpp"
#include "calendar/sexagesimal.hpp"
#include "calendar/shown_moment.hpp"
#include "calendar/short_texts.hpp"
#include "platform/format.hpp"

namespace nocta {

using namespace layout;

namespace {

const std::string kRule = record(" ****************************************** ");

// (I3,I3,F5.1) of a split value, its sign shown also on a whole part of 0.
std::string sexagesimalFields(const Sexagesimal& s) {
    // Callers split to 1 decimal, the same as F(5, 1) prints; timeRecord pairs a split to 2
    // decimals with F(6, 2). Change both together.
    return record(wholeField(3, s), I(3, s.minutes), F(5, 1, s.seconds));
}

// The two coordinate lines of one equinox.
void coordinates(std::vector<std::string>& out, std::string_view label, EquatorialDirection p) {
    // The declination is split as it stands, so it must already be in degrees, unlike the height
    // in starRecords, which is converted from radians first.
    out.push_back(record(" Declination   ", A(4, label), " => ", sexagesimalFields(splitSexagesimal(p.dec, 1))));
    out.push_back(record(" Right ascension ", A(4, label), " => ", sexagesimalFields(splitHours(p.ra, 1))));
}

// An hours-minutes-seconds line of the moment.
std::string timeRecord(std::string_view label, const Sexagesimal& t) {
    return record(label, I(2, t.whole), " h", I(3, t.minutes), " m", F(6, 2, t.seconds), " s");
}

// A list-directed text: the added blank, then the text.
std::string text(std::string_view t) { return " " + std::string(t); }

}  // namespace

std::vector<std::string> siteRecords(const Site& site) {
    using std::numbers::pi;
    return {kRule, text("Geographical coordinates "),
            record(" Lat. => ", F(9, 4, site.latitudeRadians * 180 / pi), " degress", " Long. => ",
                   F(9, 4, site.longitudeWestDegrees), " degrees")};
}

std::vector<std::string> momentRecords(const ObservationMoment& moment) {
    // A UT of 23 h 59 m 59.996 s rounds to 60.00 s, so date, weekday and time move together to 0 h
    // of the next day. The Julian date line keeps the unrounded moment.
    ShownMoment shown = shownMoment(moment.jd, 2);
    return {kRule,
            record(" Julian date  ==> ", F(13, 5, moment.jd + kJulianDateOffset)),
            record(" Gregorian date ==> ", I(2, shown.day), ".", I(2, shown.month), ".", I(4, shown.year), " ",
                   A(10, slovakWeekday(weekdayIndex(shown.date)))),
            timeRecord(" UT  ==> ", shown.time),
            timeRecord(" Local sidereal time ==> ", splitHours(moment.localSiderealTime, 2)),
            kRule};
}

std::vector<std::string> starRecords(const CatalogueEntry& star, const StarObservation& observation) {
    using std::numbers::pi;
    std::vector<std::string> out;
    // A copy, because lowerCaseName changes its argument in place and the catalogue entry is
    // const.
    std::string name = star.name;
    lowerCaseName(name);
    // A11 of a 9-character name: right-aligned.
    out.push_back(record(" Object ==> ", X(2), A(9, name)));
    // The epoch is held reduced; with the offset added, a date such as 2451234.65380 fills all 13
    // columns.
    out.push_back(record(" Heliocentric ephemeris:  JD_o ==> ", F(13, 5, star.ephemeris.epoch + kJulianDateOffset),
                         " Perioda ==> ", F(12, 8, star.ephemeris.period)));
    out.push_back(text(" Ekvatoreal coordinates "));
    coordinates(out, "2000", observation.j2000);
    coordinates(out, "date", observation.ofDate);
    // A star that never gets high enough: the report ends with its place.
    if (!observation.atMoment) return out;

    const StarAtMoment& s = *observation.atMoment;
    // The cycle is optional, and without one the line is still written.
    out.push_back(record(" Geocentric epoch ===> ", s.cycle ? I(8, *s.cycle) : none(8)));
    out.push_back(record(" JD_hel      ===> ", F(13, 5, s.heliocentricJD + kJulianDateOffset)));
    out.push_back(record(" Hel. cor.  ===> ", F(13, 5, s.heliocentric.lightTime), " days"));
    out.push_back(record(" Hel. cor.  ===> ", F(13, 5, s.heliocentric.velocity), " [km/s]"));
    out.push_back(record(" Hour angle  ===> ", sexagesimalFields(splitHours(s.hourAngle, 1))));
    out.push_back(record(" Height ==> ", sexagesimalFields(splitSexagesimal(s.height * 180 / pi, 1))));
    // The choice rests on whether an airmass was computed, not on the sign of the height printed
    // above.
    if (s.airmass)
        out.push_back(record(" Airmass   ===> ", F(8, 5, *s.airmass)));
    else
        out.push_back(text(" The star is below horizon ..."));
    return out;
}

}  // namespace nocta
