#include "ephemeris/moon_events.hpp"

#include <cmath>

#include "calendar/time_texts.hpp"

namespace nocta {

HourMinute roundedHourMinute(double hours) {
    if (hours > 1000) return {};
    int hour = static_cast<int>(hours);
    int minute = static_cast<int>((hours - hour) * 60 + 0.5);
    // A minute rounded up to 60 belongs to the next hour.
    if (minute == 60) {
        minute = 0;
        hour = hour == 23 ? 0 : hour + 1;
    }
    return {hour, minute};
}

MoonEventTimes moonEventsInSeries(std::span<const float> altitudes, int samplesPerHour,
                                  int windowStartHour, double darkFrom, double darkTo) {
    MoonEventTimes out;
    const double dt = 1.0 / samplesPerHour;
    auto reduced = [](double v) { return v > 24 ? v - 24 : v; };
    const int samples = static_cast<int>(altitudes.size());
    for (int i = 3; i <= samples; ++i) {
        double T = static_cast<double>(i) / samplesPerHour + windowStartHour;
        if (!(darkFrom < T && T < darkTo)) continue;
        const float a0 = altitudes[static_cast<std::size_t>(i - 3)];
        const float a1 = altitudes[static_cast<std::size_t>(i - 2)];
        const float a2 = altitudes[static_cast<std::size_t>(i - 1)];
        // Rise and set: the zero of the line through the last two samples.
        if (a2 > 0 && a1 < 0) out.rise = reduced((T - dt) + dt * a1 / (a1 - a2));
        if (a2 < 0 && a1 > 0) out.set = reduced((T - dt) + dt * a1 / (a1 - a2));
        // Culmination: the vertex of the parabola through the last three.
        if (a0 < a1 && a1 > a2) {
            double A = (a0 - 2 * a1 + a2) / (2 * dt * dt);
            double B = (a2 - a1) / dt - A * dt;
            out.culmination = reduced(T - B / (2 * A) - dt);
        }
    }
    return out;
}

MoonEvents moonEvents(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWest,
                      double latitude, const SunEventTimes& sun, double windowHalfWidth,
                      int& windowStartHour) {
    MoonEvents out;
    const double pi = std::acos(-1.0);
    const double degreesPerRadian = 180.0 / pi;
    const double hoursPerRadian = 12.0 / pi;
    const double phi = latitude;

    // The window: 24 hours from noon, or 14 hours from the caller's start.
    if (windowHalfWidth > 11.0) {
        out.samples = 576;
        out.samplesPerHour = 24;
        windowStartHour = 12;
    } else {
        out.samples = 560;
        out.samplesPerHour = 40;
    }
    for (int i = 1; i <= out.samples; ++i) {
        // Time of the sample, hours and days after 0h UT.
        double T = static_cast<double>(i) / out.samplesPerHour + windowStartHour;
        double x = T / 24;
        // The Moon's place from the day's quadratic.
        double ra = (moon.raLinear * x + moon.ra) + moon.raQuadratic * x * x;
        double dec = ((moon.decQuadratic * x + moon.decLinear) * x + moon.dec) / degreesPerRadian;
        // Local sidereal time and hour angle.
        double lst = siderealTimeAtZeroUT(jd0 + x) + T - longitudeWest / 15;
        double H = (lst - ra - 24) / hoursPerRadian;
        // Geocentric altitude, kept in single precision.
        out.altitudes[static_cast<std::size_t>(i - 1)] = static_cast<float>(
            std::asin(std::cos(H) * std::cos(phi) * std::cos(dec) + std::sin(dec) * std::sin(phi)));
    }
    // Events only between the evening's and the next morning's nautical twilight.
    MoonEventTimes times = moonEventsInSeries(
        std::span<const float>(out.altitudes.data(), static_cast<std::size_t>(out.samples)), out.samplesPerHour,
        windowStartHour, sun.nauticalDusk(), sun.nauticalDawn() + 24);
    out.riseTime = times.rise;
    out.culminationTime = times.culmination;
    out.setTime = times.set;
    out.rise = roundedHourMinute(out.riseTime);
    out.culmination = roundedHourMinute(out.culminationTime);
    out.set = roundedHourMinute(out.setTime);
    return out;
}

}  // namespace nocta
