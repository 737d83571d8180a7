#include "night/night_almanac.hpp"

#include <algorithm>
#include <cmath>

#include "calendar/time_texts.hpp"
#include "ephemeris/day_places.hpp"
#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/moon_illumination.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"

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
    a.siderealTime = siderealTimeAtZeroUT(date);
    a.sunCulmination = meridianTransitUT(date, site.longitudeWestDegrees, day.sun.ra, day.sun.raPerDay);
    // The table's night: no night span, so the 14-hour window whenever the
    // Sun crosses -12 degrees (the passages do not depend on it).
    const SunEvents sun = sunEvents(site.latitudeRadians, day.sun, a.sunCulmination, 0);
    if (const std::optional<SunPassages>& horizon = sun.times.horizon().passages) {
        a.sunrise = horizon->morning;
        a.sunset = horizon->evening;
    }
    a.civil = twilight(sun.times.civil());
    a.nautical = twilight(sun.times.nautical());
    a.astronomical = twilight(sun.times.astronomical());
    a.nightHours = nauticalNightLength(sun.times);

    if (const std::optional<NauticalNight> night = nauticalNight(sun.times)) {
        const DarkHours dark = darkHours(night->dusk, night->dawn);
        const NightWindow window = nightWindow(a.sunCulmination, sun.windowHalfWidth);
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
