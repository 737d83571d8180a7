#include "ephemeris/sun_events.hpp"

#include <cmath>
#include <numbers>

#include "calendar/angles.hpp"

namespace nocta {

namespace {

// The passages of one altitude h0 (radians), and the semi-diurnal arc in
// hours when it is crossed.
struct Level {
    AltitudeEvents events;
    double arc = 0;
};

Level levelOf(double phi, double dec, double transit, double h0) {
    using std::numbers::pi;
    Level level;
    // Cosine of the hour angle at which the Sun stands at h0.
    double cosH = (std::sin(h0) - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec));
    if (cosH >= -1.0 && cosH <= 1.0) {
        // Semi-diurnal arc, taken as solar hours.
        level.arc = std::acos(cosH) * kHoursPerRadian;
        level.events.passages = SunPassages{transit + level.arc, transit - level.arc};
    } else {
        // Never reached: the lowest altitude of the day says which way.
        double lowest = phi > 0 ? dec + phi - pi / 2 : -dec - phi - pi / 2;
        level.events.stays = lowest > h0 ? SunStays::above : SunStays::below;
    }
    return level;
}

}  // namespace

SunEvents sunEvents(double latitudeRadians, const SunDaily& sun, double transit,
                    double nightSpan) {
    SunEvents out;
    out.windowHalfWidth = 12.0;
    const double dec = sun.dec / kDegreesPerRadian;
    const double phi = latitudeRadians;
    // The horizon altitude, 50 arc minutes down, is kept in single precision.
    const float horizon = -0.8333333f;
    for (int k = 0; k < 4; ++k) {
        // Altitude of the pair, radians.
        double h0 = (k == 0 ? static_cast<double>(horizon) : -6.0 * k) / kDegreesPerRadian;
        const Level level = levelOf(phi, dec, transit, h0);
        out.times.altitudes[static_cast<std::size_t>(k)] = level.events;
        // The -12 degree arc chooses the night window.
        if (k == 2 && level.events.passages) {
            const double H = level.arc;
            if (2 * H > nightSpan) out.windowHalfWidth = 7.0;
            if (2 * H < nightSpan) out.windowHalfWidth = 12.0;
        }
    }
    return out;
}

AltitudeEvents sunPassagesOf(double latitudeRadians, const SunDaily& sun, double transit, double altitudeDegrees) {
    return levelOf(latitudeRadians, sun.dec / kDegreesPerRadian, transit, altitudeDegrees / kDegreesPerRadian).events;
}

std::optional<NauticalNight> darkNightOf(const AltitudeEvents& level) {
    if (level.passages) return NauticalNight{level.passages->evening, level.passages->morning};
    // Polar night counts as a night from noon to noon.
    if (level.stays == SunStays::below) return NauticalNight{12.0, 36.0};
    return std::nullopt;
}

std::optional<NauticalNight> nauticalNight(const SunEventTimes& sun) { return darkNightOf(sun.nautical()); }

std::optional<float> nauticalNightLength(const SunEventTimes& sun) {
    const AltitudeEvents& nautical = sun.nautical();
    if (nautical.alwaysAbove()) return std::nullopt;
    float length = nautical.passages ? static_cast<float>(nautical.passages->morning - nautical.passages->evening + 24.0)
                                     : 24.0f;
    if (length > 24) length -= 24;
    return length;
}

}  // namespace nocta
