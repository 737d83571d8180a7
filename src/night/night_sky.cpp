/*
 * Splits a night's chart into what depends on the date and site alone and what depends on the
 * stars, so one NightSky can serve several groups. Both functions need the same site, since the
 * second reads the coordinates again while reusing the first's window.
 */
#include "night/night_sky.hpp"

#include <optional>

#include "ephemeris/meridian_transit.hpp"
#include "night/minima_in_window.hpp"
#include "night/star_altitude_series.hpp"

namespace nocta {

NightSky nightSky(ReducedJD date, const DayRecord& day, const Site& site) {
    NightSky sky;
    sky.date = date;
    // The order matters: the transit feeds the Sun's events, their half-width sets the window, and
    // the Moon is computed over that window.
    sky.transit = meridianTransitUT(date, site.longitudeWestDegrees, day.sun.ra, day.sun.raPerDay);
    sky.sun = sunEvents(site.latitudeRadians, day.sun, sky.transit, site.nightSpanHours);
    sky.window = nightWindow(sky.transit, sky.sun.windowHalfWidth);
    const std::optional<SunPassages>& nautical = sky.sun.times.nautical().passages;
    std::optional<DarkHours> dark;
    if (nautical) dark = darkHours(nautical->evening, nautical->morning);
    sky.moon = moonEvents(date, day.moon, site.longitudeWestDegrees, site.latitudeRadians, dark, sky.window);
    sky.moonAge = day.moonAge;
    sky.earth = day.earth;
    return sky;
}

NightChart nightChart(const NightSky& sky, const StarGroup& group, const Site& site) {
    NightChart chart;
    chart.window = sky.window;
    chart.zoneOffset = site.zoneOffsetHours;
    chart.reportJD = sky.date;
    chart.moonAge = sky.moonAge;
    chart.sun = sky.sun.times;
    chart.moonAltitudes = sky.moon.altitudes;
    chart.stars = group.count;
    // Runs over every slot, including those past the count, which drawNightChart doesn't read.
    // Index k means the same star in names, periods, minima and altitudes.
    for (std::size_t k = 0; k < group.stars.size(); ++k) {
        chart.names[k] = group.stars[k].listName;
        chart.periods[k] = group.stars[k].ephemeris.period;
    }
    chart.minima = minimaInWindow(sky.date, group.stars, sky.earth, sky.window);
    chart.altitudes =
        starAltitudeSeries(sky.date, site.longitudeWestDegrees, site.latitudeRadians, group.stars, sky.window);
    return chart;
}

}  // namespace nocta
