#include "minima/table_night.hpp"

#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"

namespace nocta {

std::optional<TableNight> tableNight(ReducedJD jd, const DayRecord& day, const Site& site,
                                     const RunGeometry& star) {
    TableNight out;
    // The Sun: transit, then events with no night span, so the 14-hour
    // window whenever it crosses -12 degrees.
    double transit = meridianTransitUT(jd, site.longitudeWestDegrees, day.sun.ra, day.sun.raPerDay);
    SunEvents sun = sunEvents(site.latitudeRadians, day.sun, transit, 0);
    // A night that never gets dark is left out.
    std::optional<NauticalNight> night = nauticalNight(sun.times);
    if (!night) return std::nullopt;
    out.night = *night;
    out.window = nightWindow(transit, sun.windowHalfWidth);

    out.runs = observingRuns(jd, site.longitudeWestDegrees, night->dusk, night->dawn, star);
    if (!out.runs.any()) return std::nullopt;
    return out;
}

TablePhases runPhases(ReducedJD jd, double lightTime, const CatalogueEntry& star, const TableNight& night) {
    // Phases at the ends of each run, from the unreduced times.
    TablePhases out{};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::optional<ObservingRun>& run = night.runs.run[k];
        if (!run) continue;
        out[k] = {starPhase(jd + run->start / 24, star, lightTime), starPhase(jd + run->end / 24, star, lightTime)};
    }
    return out;
}

TableMoon tableMoon(ReducedJD jd, const DayRecord& day, const Site& site, const TableNight& night) {
    // The Moon in the whole dark part, however long the night.
    auto rounded = [](std::optional<double> t) { return t ? std::optional(roundedHourMinute(*t)) : std::nullopt; };
    MoonEventTimes moon = moonEventsOfNight(jd, day.moon, site.longitudeWestDegrees, site.latitudeRadians,
                                            darkHours(night.night.dusk, night.night.dawn), night.window);
    return {rounded(moon.rise), rounded(moon.culmination), rounded(moon.set)};
}

}  // namespace nocta
