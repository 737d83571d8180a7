/*
 * Carries a moment between geocentric, heliocentric and barycentric time scales and maps the
 * scales to and from names. UTC is the hub: onScale first finds the UTC moment behind the given
 * date, then fromUtc applies the correction of the target scale. A correction that fails ends the
 * conversion with an empty optional.
 */
#include "oc/time_scales.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "calendar/julian_date.hpp"
#include "star/barycentric_time.hpp"
#include "star/heliocentric_time.hpp"

namespace nocta::oc {

namespace {

// Full and reduced Julian dates.
constexpr double kReducedOffset = kJulianDateOffset;

// 1900-01-01 and 2100-01-01 0h, full Julian dates: where eraEpv00 keeps its
// accuracy.
constexpr double kEarthFirst = 2415020.5, kEarthEnd = 2488069.5;

// The moment on `scale` of a UTC moment (reduced).
std::optional<double> fromUtc(double utc, TimeScale scale, const TimingPlace& p) {
    switch (scale) {
    case TimeScale::jdUtc:
        return utc + kReducedOffset;
    case TimeScale::hjdUtc:
        if (const auto h = heliocentricTime(utc, p.ra, p.dec)) return h->hjd + kReducedOffset;
        return std::nullopt;
    case TimeScale::bjdTdb:
        if (const auto b = barycentricJulianDate(utc, p.ra, p.dec, p.latitude, p.longitudeEast))
            return b->bjdTdb + kReducedOffset;
        return std::nullopt;
    }
    // The enumerators all return inside the switch, so this is reached only by a value outside
    // them.
    return std::nullopt;
}

}  // namespace

std::string_view scaleName(TimeScale scale) {
    switch (scale) {
    case TimeScale::jdUtc: return "jd";
    case TimeScale::hjdUtc: return "hjd";
    case TimeScale::bjdTdb: return "bjd_tdb";
    }
    return "";
}

std::optional<TimeScale> scaleNamed(std::string_view name) {
    std::string lower(name);
    // The unsigned char parameter keeps std::tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "jd" || lower == "jd_utc") return TimeScale::jdUtc;
    if (lower == "hjd" || lower == "hjd_utc") return TimeScale::hjdUtc;
    if (lower == "bjd" || lower == "bjd_tdb") return TimeScale::bjdTdb;
    return std::nullopt;
}

std::optional<double> onScale(double jd, TimeScale from, TimeScale to, const TimingPlace& place) {
    if (!std::isfinite(jd)) return std::nullopt;
    if (from == to) return jd;
    if (!(jd >= kEarthFirst && jd < kEarthEnd)) return std::nullopt;
    // The UTC moment whose time on `from` is jd.
    double utc = jd - kReducedOffset;
    // From JD the first value is already UTC and needs no iteration.
    if (from != TimeScale::jdUtc)
        for (int step = 0; step < 3; ++step) {
            const std::optional<double> there = fromUtc(utc, from, place);
            if (!there) return std::nullopt;
            // The correction varies slowly, so the miss is nearly the error of the guess: a result
            // 0.003 days late moves utc back by 0.003.
            utc -= *there - jd;
        }
    return fromUtc(utc, to, place);
}

}  // namespace nocta::oc
