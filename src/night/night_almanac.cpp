#include "night/night_almanac.hpp"

#include <algorithm>
#include <cmath>

#include "calendar/sidereal_time.hpp"
#include "calendar/time_texts.hpp"
#include "ephemeris/day_places.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/moon_illumination.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"
#include "minima/evening_night.hpp"

namespace nocta {

namespace {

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
    if (const std::optional<SunPassages>& horizon = sun.times.horizon().passages) {
        a.sunrise = horizon->morning;
        a.sunset = horizon->evening;
    }
    a.civil = twilight(sun.times.civil());
    a.nautical = twilight(sun.times.nautical());
    a.astronomical = twilight(sun.times.astronomical());
    a.nightHours = nauticalNightLength(sun.times);

    if (const std::optional<NauticalNight>& night = table.night) {
        const DarkHours dark = darkHours(night->dusk, night->dawn);
        const NightWindow& window = table.window;
        const MoonEventTimes moon =
            moonEventsOfNight(date, day.moon, site.longitudeWestDegrees, site.latitudeRadians, dark, window);
        // The events come reduced into 0..24; each lies in the searched
        // hours (a whole-day window holds 24 of them), or up to two steps
        // before the first sample that shows it.
        const double step = 1.0 / stepsPerHour(window);
        const double from = dark.from - 2 * step;
        const double to = isWholeDay(window) ? std::min(dark.to, window.startHour + 24.0) : dark.to;
        auto inNight = [&](const std::optional<double>& t) -> std::optional<double> {
            if (!t) return std::nullopt;
            for (int days = 2; days >= -1; --days)
                if (const double h = *t + 24.0 * days; h > from && h <= to) return h;
            return t;
        };
        a.moonrise = inNight(moon.rise);
        a.moonCulmination = inNight(moon.culmination);
        a.moonset = inNight(moon.set);
    }

    a.moonAge = day.moonAge;
    // The middle of the night, halfway between every dusk and its dawn.
    a.moonIlluminationAt = a.sunCulmination + 12.0;
    const double x = a.moonIlluminationAt / 24.0;
    const EquatorialPlace sunPlace = sunPlaceAt(day.sun, x);
    const EquatorialPlace moonPlace = moonPlaceAt(day.moon, x);
    a.moonIllumination = moonIlluminatedFraction(sunPlace.rightAscension, sunPlace.declination,
                                                 moonPlace.rightAscension, moonPlace.declination,
                                                 std::hypot(day.earth[0], day.earth[1], day.earth[2]),
                                                 kMoonMeanDistanceAu);
    return a;
}

}  // namespace nocta
