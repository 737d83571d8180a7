/*
 * Fills one NightAlmanac from the date's day record, the Sun before the Moon. The Sun's events
 * from tableSun give the rise, set and twilights, and its nautical night, when there is one,
 * bounds the search for the Moon's events. The illuminated fraction comes last because its moment
 * is taken from the culmination stored earlier.
 */
#include "night/night_almanac.hpp"

#include <algorithm>
#include <cmath>

#include "calendar/sidereal_time.hpp"
#include "ephemeris/day_places.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/moon_illumination.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"
#include "minima/evening_night.hpp"

namespace nocta {

namespace {

// Adding 24 keeps dawn after dusk on one time axis: an evening of 18.5 and a morning of 4.0 give
// 18.5 and 28.0.
std::optional<Twilight> twilight(const AltitudeEvents& level) {
    if (!level.passages) return std::nullopt;
    return Twilight{level.passages->evening, level.passages->morning + 24.0};
}

}  // namespace

NightAlmanac nightAlmanac(ReducedJD date, const DayRecord& day, const Site& site) {
    NightAlmanac a;
    a.date = date;
    a.siderealTime = greenwichSiderealLessUT(date);
    // The table's night (the passages do not depend on its window).
    const TableSun table = tableSun(date, day, site);
    const SunEvents& sun = table.events;
    a.sunCulmination = table.transit;
    // Either the two times or the side is filled, never both.
    if (const std::optional<SunPassages>& horizon = sun.times.horizon().passages) {
        a.sunrise = horizon->morning;
        a.sunset = horizon->evening;
    } else {
        a.sunStays = sun.times.horizon().stays;
    }
    a.civil = twilight(sun.times.civil());
    a.nautical = twilight(sun.times.nautical());
    a.astronomical = twilight(sun.times.astronomical());
    a.nightHours = nauticalNightLength(sun.times);

    if (const std::optional<NauticalNight>& night = table.night) {
        const DarkHours dark = darkHours(night->dusk, night->dawn);
        const MoonEventTimes moon =
            moonEventsOfNight(date, day.moon, site.longitudeWestDegrees, site.latitudeRadians, dark, table.window);
        a.moonrise = moon.rise;
        a.moonCulmination = moon.culmination;
        a.moonset = moon.set;
    }

    a.moonAge = day.moonAge;
    // The middle of the night, halfway between every dusk and its dawn.
    a.moonIlluminationAt = a.sunCulmination + 12.0;
    // Fraction of a day from 0h UT, which may pass 1: a culmination at 12.3 gives 24.3 / 24 =
    // 1.0125.
    const double x = a.moonIlluminationAt / 24.0;
    const EquatorialDirection sunPlace = sunPlaceAt(day.sun, x);
    const EquatorialDirection moonPlace = moonPlaceAt(day.moon, x);
    // The length of the Earth's position vector is its distance from the Sun, in AU like the
    // Moon's constant mean distance.
    a.moonIllumination = moonIlluminatedFraction(sunPlace.ra, sunPlace.dec,
                                                 moonPlace.ra, moonPlace.dec,
                                                 std::hypot(day.earth[0], day.earth[1], day.earth[2]),
                                                 kMoonMeanDistanceAu);
    return a;
}

}  // namespace nocta
