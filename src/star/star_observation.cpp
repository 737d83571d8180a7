#include "star/star_observation.hpp"

#include <numbers>

#include "ephemeris/day_ephemeris.hpp"
#include "star/local_sidereal_time.hpp"

namespace nocta {

ObservationMoment observationMoment(ReducedJD jd, const Site& site) {
    ObservationMoment m;
    m.jd = jd;
    CalendarMoment date = calendarFromJulian(jd);
    m.dayFraction = date.day - static_cast<int>(date.day);
    m.localSiderealTime = localSiderealTime(jd, m.dayFraction * 24.0, site.longitudeWestDegrees);
    return m;
}

StarObservation observeStar(const DataDir& data, const Site& site, const CatalogueEntry& star,
                            const ObservationMoment& moment) {
    using std::numbers::pi;
    StarObservation out;
    // The file's own degrees: a round trip through radians would show 30
    // degrees as 29 59 60.0.
    out.j2000 = {star.rightAscension, star.declinationDegrees};
    out.ofDate = precessToDate(data, out.j2000, moment.jd);
    const double dec = out.ofDate.dec * pi / 180.0;
    if (culminatesBelowMinimum(site, dec)) return out;

    // The Earth–Moon barycentre at 0h UT of the date and a day later, always
    // from the state table.
    EphemerisFiles ephemeris(data);
    DayEphemeris sunAndMoon = dayEphemeris(ephemeris, moment.jd + 1.0, DayStart::stateTable);
    ephemeris.recordSaved();
    out.atMoment = starAtMoment(out.ofDate.ra, dec, star.ephemeris, moment.jd, moment.dayFraction,
                                moment.localSiderealTime, site.latitudeRadians, sunAndMoon);
    return out;
}

}  // namespace nocta
