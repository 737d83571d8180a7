#include "minima/table_night.hpp"

#include <cmath>

#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"

namespace nocta {

std::optional<TableNight> tableNight(ReducedJD jd, const DayRecord& day, const Site& site,
                                     const CatalogueEntry& star) {
    TableNight night;
    // The Sun: transit, then events with no night span, so the 14-hour
    // window whenever it crosses -12 degrees.
    double transit = meridianTransitUT(jd, site.longitudeWest, day.sun.ra, day.sun.raPerDay);
    SunEvents sun = sunEvents(site.latitude, day.sun, transit, 0);
    int windowStartHour = nightWindow(transit, sun.windowHalfWidth).startHour;
    // Polar night counts as a night from noon to noon; a night that never
    // gets dark is left out.
    SunEventTimes& times = sun.times;
    if (times.t[4] == alwaysBelow) {
        times.t[4] = 12;
        times.t[5] = 36;
    }
    if (times.t[4] == alwaysAbove) return std::nullopt;
    night.nightStart = times.t[4];
    night.nightEnd = times.t[5];

    // The Moon in the whole dark part, however long the night.
    MoonEventTimes moon = moonEventsOfNight(jd, day.moon, site.longitudeWest, site.latitude, times,
                                            sun.windowHalfWidth, windowStartHour);
    night.moonRise = roundedHourMinute(moon.rise);
    night.moonCulmination = roundedHourMinute(moon.culmination);
    night.moonSet = roundedHourMinute(moon.set);

    night.runs = observingRuns(jd, site.longitudeWest, site.latitude, night.nightStart, night.nightEnd,
                               star.rightAscension, star.declination, site.minAltitude);
    if (night.runs.startOfRun[0] > 10000 && night.runs.startOfRun[1] > 10000) return std::nullopt;

    // Phases at the ends of each run, from the unreduced times.
    for (std::size_t k = 0; k < 2; ++k) {
        if (night.runs.startOfRun[k] >= 1000) continue;
        night.phases[2 * k] = starPhase(jd + night.runs.startOfRun[k] / 24, star, day.earth);
        night.phases[2 * k + 1] = starPhase(jd + night.runs.endOfRun[k] / 24, star, day.earth);
    }
    return night;
}

}  // namespace nocta
