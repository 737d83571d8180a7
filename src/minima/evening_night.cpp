#include "minima/evening_night.hpp"

#include <cmath>
#include <stdexcept>

#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/sun_of_date.hpp"
#include "ephemeris/served_years.hpp"
#include "minima/observing_runs.hpp"

namespace nocta {

namespace {

// The evening a table night belongs to, in days from its date: 0 for the
// date's own, -1 for the evening before.
int eveningOffset(const NauticalNight& night, const Site& site) {
    const NightHours hours = nightInOnePiece(night.dusk, night.dawn);
    // Its middle in local mean time, hours after 0h of the date.
    const double middle = (hours.start + hours.end) / 2 - site.longitudeWestDegrees / 15;
    const double days = std::floor((middle - 12) / 24);
    // A site holds a longitude within 360 degrees (readSite refuses more),
    // so the offset is a few days at most; past that it is no evening.
    if (!(std::fabs(days) <= 1000)) throw std::domain_error("eveningOffset: the night's middle is no time of day");
    return static_cast<int>(days);
}

}  // namespace

TableSun tableSun(ReducedJD jd, const DayRecord& day, const Site& site) {
    const SunOfDate sun = sunOfDate(jd, day.sun, site.latitudeRadians, site.longitudeWestDegrees, 0);
    return {sun.transit, sun.events, nauticalNight(sun.events.times), sun.window};
}

std::optional<NauticalNight> darkNight(ReducedJD jd, const DayRecord& day, const Site& site) {
    return tableSun(jd, day, site).night;
}

namespace {

// The dark below the Sun's altitude of a date: the tables' own at -12.
std::optional<NauticalNight> darkNightBelow(ReducedJD jd, const DayRecord& day, const Site& site,
                                            double sunAltitude) {
    if (sunAltitude == kNauticalSunAltitude) return darkNight(jd, day, site);
    const double transit = meridianTransitUT(jd, site.longitudeWestDegrees, day.sun.ra, day.sun.raPerDay);
    return darkNightOf(sunPassagesOf(site.latitudeRadians, day.sun, transit, sunAltitude));
}

}  // namespace

std::optional<EveningNight> eveningNight(ReducedJD evening, YearFileChannel& days, const Site& site,
                                         double sunAltitude) {
    const DayRecord day = days.readDay(evening);
    const std::optional<NauticalNight> night = darkNightBelow(evening, day, site, sunAltitude);
    if (!night) return std::nullopt;
    if (eveningOffset(*night, site) >= 0) return EveningNight{evening, day, *night};

    // The table night of D is the one before; the next date's may be D's.
    const ReducedJD next = evening + 1.0;
    if (isServedYear(calendarFromJulian(next).year)) {
        const DayRecord nextDay = days.readDay(next);
        const std::optional<NauticalNight> nextNight = darkNightBelow(next, nextDay, site, sunAltitude);
        if (nextNight && eveningOffset(*nextNight, site) < 0) return EveningNight{next, nextDay, *nextNight};
    }
    // D's table night a day on.
    const NightHours hours = nightInOnePiece(night->dusk, night->dawn);
    return EveningNight{evening, day, NauticalNight{hours.start + 24, hours.end + 24}};
}

}  // namespace nocta
