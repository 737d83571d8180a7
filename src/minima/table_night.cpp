#include "minima/table_night.hpp"

#include "calendar/sexagesimal.hpp"
#include "minima/evening_night.hpp"

namespace nocta {

std::optional<TableNight> tableNight(ReducedJD jd, const DayRecord& day, const Site& site,
                                     const RunGeometry& star) {
    TableNight out;
    const TableSun sun = tableSun(jd, day, site);
    // A night that never gets dark is left out.
    if (!sun.night) return std::nullopt;
    out.night = *sun.night;
    out.window = sun.window;

    out.runs = observingRuns(jd, site.longitudeWestDegrees, out.night.dusk, out.night.dawn, star);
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
    // The Moon in the whole dark part, however long the night; its times
    // reduced into 0..24 as the table shows them.
    auto rounded = [](std::optional<double> t) {
        return t ? std::optional(roundedHourMinute(reducedOnce(*t))) : std::nullopt;
    };
    MoonEventTimes moon = moonEventsOfNight(jd, day.moon, site.longitudeWestDegrees, site.latitudeRadians,
                                            darkHours(night.night.dusk, night.night.dawn), night.window);
    return {rounded(moon.rise), rounded(moon.culmination), rounded(moon.set)};
}

}  // namespace nocta
