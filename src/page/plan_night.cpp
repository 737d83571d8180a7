/*
 * Turns one evening's almanac hours into moments and samples altitudes over them. planSky comes
 * first: it fixes the axis, the twilights, the dark and the Moon's curve. starNight then takes
 * that sky for each star and reads its axis, jd0 and table night, so the curves and runs of all
 * stars share one time scale.
 */
#include "page/plan_night.hpp"

#include <cmath>

#include "ephemeris/moon_at_moment.hpp"
#include "ephemeris/served_years.hpp"
#include "minima/evening_night.hpp"
#include "minima/minima.hpp"
#include "night/night_almanac.hpp"

namespace nocta {

namespace {

Moments moments(ReducedJD jd0, double fromHours, double toHours) {
    return {jd0 + fromHours / 24.0, jd0 + toHours / 24.0};
}

std::optional<Moments> twilightMoments(ReducedJD jd0, const std::optional<Twilight>& t) {
    if (!t) return std::nullopt;
    return moments(jd0, t->dusk, t->dawn);
}

// The moments of the axis, every kPlanSampleDays and its end.
template <class F>
std::vector<AltitudePoint> sampled(const Moments& axis, F altitudeAt) {
    // The last step is cut short so that the curve ends exactly at axis.to. An axis of 10 h 10 min
    // gives 20.33, so 21 steps and 22 points, the last interval being 10 minutes.
    std::vector<AltitudePoint> out;
    const auto steps = static_cast<int>(std::ceil((axis.to - axis.from) / kPlanSampleDays));
    out.reserve(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
        const ReducedJD t = k == steps ? axis.to : axis.from + k * kPlanSampleDays;
        out.push_back({t, altitudeAt(t)});
    }
    return out;
}

}  // namespace

PlanSky planSky(ReducedJD evening, YearFileChannel& days, const Site& site, double sunAltitude) {
    PlanSky sky;
    sky.evening = evening;
    const DayRecord day = days.readDay(evening);
    const NightAlmanac a = nightAlmanac(evening, day, site);
    sky.axis = a.sunset && a.sunrise ? moments(evening, *a.sunset, *a.sunrise + 24.0)
                                     : moments(evening, 12.0, 36.0);
    sky.civil = twilightMoments(evening, a.civil);
    sky.nautical = twilightMoments(evening, a.nautical);
    sky.astronomical = twilightMoments(evening, a.astronomical);
    sky.moonIllumination = a.moonIllumination;
    if (a.moonrise) sky.moonrise = evening + *a.moonrise / 24.0;
    if (a.moonset) sky.moonset = evening + *a.moonset / 24.0;

    // Stands when there is no dark night, so that starNight still has a date to reckon altitudes
    // from.
    sky.jd0 = evening;
    if (const std::optional<EveningNight> night = eveningNight(evening, days, site, sunAltitude)) {
        sky.jd0 = night->jd0;
        sky.tableNight = night->night;
        const NightHours hours = nightInOnePiece(night->night.dusk, night->night.dawn);
        sky.dark = moments(night->jd0, hours.start, hours.end);
    }

    // The records of the one or two days nearest the samples.
    std::optional<std::pair<ReducedJD, DayRecord>> kept;
    // Samples run forward in time, so keeping one record is enough: a day is read again only when
    // the nearest date changes. A date outside the served years falls back to the evening's
    // record, which is already in hand.
    sky.moon = sampled(sky.axis, [&](ReducedJD t) {
        ReducedJD date = nearestRecordDate(t);
        if (!isServedMoment(date)) date = evening;
        if (!kept || kept->first != date) kept = {date, date == evening ? day : days.readDay(date)};
        return moonAtMoment(date, kept->second, t, site.longitudeWestDegrees, site.latitudeRadians)
            .altitude;
    });
    return sky;
}

// The table night's dusk and dawn are hours after sky.jd0, not after sky.evening, so the runs must
// be turned into moments from jd0 as well.
StarNight starNight(const PlanSky& sky, const RunGeometry& geometry, double longitudeWestDegrees) {
    StarNight star;
    star.altitude = sampled(
        sky.axis, [&](ReducedJD t) { return starAltitudeAt(t, sky.jd0, geometry, longitudeWestDegrees); });
    if (const std::optional<NauticalNight>& n = sky.tableNight) {
        for (const std::optional<ObservingRun>& run :
             observingRuns(sky.jd0, longitudeWestDegrees, n->dusk, n->dawn, geometry).run)
            if (run) star.runs.push_back(moments(sky.jd0, run->start, run->end));
    }
    return star;
}

}  // namespace nocta
