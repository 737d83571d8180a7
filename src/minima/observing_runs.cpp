#include "minima/observing_runs.hpp"

#include <cmath>
#include <numbers>
#include <optional>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"

namespace nocta {

namespace {

// A sidereal hour in solar hours (0.9972696) written to four decimals.
constexpr double kSolarHoursPerSiderealHour = 0.9973;

}  // namespace

NightHours nightInOnePiece(double nightStart, double nightEnd) {
    double s = nightStart, e = nightEnd;
    if (s > e && s > 24) s -= 24;
    if (s > e && e < 24) e += 24;
    if (e < s && s > 24) e += 24;
    return {s, e};
}

RunGeometry runGeometry(double latitudeRadians, double rightAscension, double declination, double minAltitude) {
    using std::numbers::pi;
    RunGeometry g;
    const double lat = latitudeRadians, dec = declination, hMin = minAltitude;
    g.rightAscension = rightAscension;
    g.minAltitude = hMin;
    g.sinLatitude = std::sin(lat);
    g.cosLatitude = std::cos(lat);
    g.sinDeclination = std::sin(dec);
    g.cosDeclination = std::cos(dec);
    // Never below the minimum altitude, or never above it.
    g.neverBelow = dec > pi / 2 - lat + hMin;
    g.neverAbove = lat - pi / 2 + hMin > dec;
    // The hour angle at which it crosses the minimum altitude, hours.
    double c = (std::sin(hMin) - g.sinLatitude * g.sinDeclination) / (g.cosLatitude * g.cosDeclination);
    if (-1 < c && c < 1) g.crossingHourAngle = std::acos(c) * 12 / pi;
    return g;
}

ObservingRuns observingRuns(ReducedJD jd0, double longitudeWestDegrees, double nightStart, double nightEnd,
                            const RunGeometry& star) {
    ObservingRuns runs;
    const double rightAscension = star.rightAscension;
    const NightHours night = nightInOnePiece(nightStart, nightEnd);
    const double s = night.start, e = night.end;
    const double mid = (s + e) / 2;

    // Never below the minimum altitude: the whole night.
    if (star.neverBelow) {
        runs.run[0] = ObservingRun{s, e};
        return runs;
    }
    // Never above it: no run.
    if (star.neverAbove) return runs;

    // Transit in solar hours, brought within 12 hours of the middle of the
    // night.  The star comes back to the meridian after one sidereal day,
    // not after 24 solar hours.
    const double siderealDay = 24 * kSolarHoursPerSiderealHour;
    double tr = siderealHoursToTransit(jd0, longitudeWestDegrees, rightAscension) * kSolarHoursPerSiderealHour;
    for (int pass = 0; pass < 2; ++pass) {
        if (tr < mid - 12) tr += siderealDay;
        if (tr > mid + 12) tr -= siderealDay;
    }

    // Crossings of the minimum altitude, the hour angle in solar hours.
    std::optional<double> riseIn, setIn;
    if (star.crossingHourAngle) {
        double H = *star.crossingHourAngle;
        double rise = tr - kSolarHoursPerSiderealHour * H;
        double set = tr + kSolarHoursPerSiderealHour * H;
        // Only crossings inside the night count.  A star that sets in the
        // evening rises again before morning on its way to the next
        // transit, so the crossings of the transits a sidereal day away
        // count too.
        for (double shift : {0.0, siderealDay, -siderealDay}) {
            if (!riseIn && s < rise + shift && rise + shift < e) riseIn = rise + shift;
            if (!setIn && s < set + shift && set + shift < e) setIn = set + shift;
        }
    }

    auto run = [&](int k, double from, double to) { runs.run[static_cast<std::size_t>(k)] = ObservingRun{from, to}; };
    if (!riseIn && !setIn) {
        // No crossing in the night: up all night or down all night.
        double t = jd0 + mid / 24;
        double HA = hourAngleHours(t, mid, longitudeWestDegrees, rightAscension) * kRadiansPerHourRounded;
        double altitude =
            altitudeRadians(star.sinLatitude, star.cosLatitude, star.sinDeclination, star.cosDeclination, HA);
        if (altitude > star.minAltitude) run(0, s, e);
    } else if (riseIn && setIn) {
        if (*riseIn < *setIn) {
            run(0, *riseIn, *setIn);
        } else {
            // Sets in the evening and rises again before morning.
            run(0, s, *setIn);
            run(1, *riseIn, e);
        }
    } else if (riseIn) {
        run(0, *riseIn, e);
    } else {
        run(0, s, *setIn);
    }
    return runs;
}

}  // namespace nocta
