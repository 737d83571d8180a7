#include "ephemeris/moon_events.hpp"

#include <algorithm>
#include <cmath>

#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"
#include "calendar/sexagesimal.hpp"
#include "ephemeris/day_places.hpp"

namespace nocta {

HourMinute roundedHourMinute(double hours) {
    const HoursAndMinutes<double> split = splitHoursMinutes(hours);
    int hour = split.hours;
    int minute = static_cast<int>(split.minutes + 0.5);
    // A minute rounded up to 60 belongs to the next hour.
    if (minute == 60) {
        minute = 0;
        hour = hour == 23 ? 0 : hour + 1;
    }
    return {hour, minute};
}

MoonEventTimes moonEventsInSeries(std::span<const float> altitudes, int samplesPerHour,
                                  int windowStartHour, double darkFrom, double darkTo, int firstSample) {
    MoonEventTimes out;
    const double dt = 1.0 / samplesPerHour;
    // The vertex of the parabola through three samples, the last at T.
    auto vertex = [dt](float a0, float a1, float a2, double T) {
        double A = (a0 - 2 * a1 + a2) / (2 * dt * dt);
        double B = (a2 - a1) / dt - A * dt;
        return T - B / (2 * A) - dt;
    };
    const std::size_t samples = altitudes.size();
    for (std::size_t k = 2; k < samples; ++k) {
        const int i = firstSample + static_cast<int>(k);
        double T = static_cast<double>(i) / samplesPerHour + windowStartHour;
        if (!(darkFrom < T && T < darkTo)) continue;
        const float a0 = altitudes[k - 2];
        const float a1 = altitudes[k - 1];
        const float a2 = altitudes[k];
        // Rise and set: the zero of the line through the last two samples.
        if (a2 > 0 && a1 < 0) out.rise = (T - dt) + dt * a1 / (a1 - a2);
        if (a2 < 0 && a1 > 0) out.set = (T - dt) + dt * a1 / (a1 - a2);
        // Culmination: the vertex of the parabola through the last three;
        // two equal highest samples are one top, halfway between them.
        if (a0 < a1 && a1 > a2) out.culmination = vertex(a0, a1, a2, T);
        if (k >= 3 && a1 == a0 && a1 > a2 && altitudes[k - 3] < a0)
            out.culmination = vertex(altitudes[k - 3], a0, a1, T - dt);
    }
    return out;
}

namespace {

// The Moon's geocentric altitude along one night at one site, radians, at T
// hours of UT after 0h UT of jd0, from the day's quadratic; kept in single
// precision.  What stays the same from sample to sample (the site's sine and
// cosine of latitude, its longitude in hours) is worked out once; each
// sample is the same sum of the same products, to the bit.
class MoonAltitudes {
public:
    MoonAltitudes(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWestDegrees, double latitudeRadians)
        : jd0_(jd0), moon_(moon), longitudeWest_(longitudeWestDegrees), sinPhi_(std::sin(latitudeRadians)),
          cosPhi_(std::cos(latitudeRadians)) {}

    float at(double T) const {
        double x = T / 24;
        // The Moon's place from the day's quadratic.
        EquatorialDirection place = moonPlaceAt(moon_, x);
        // Local sidereal time, then the altitude.
        double lst = localSiderealHours(jd0_ + x, T, longitudeWest_, SiderealSum::hoursFirst);
        return static_cast<float>(moonAltitudeAt(place, lst, sinPhi_, cosPhi_));
    }

private:
    ReducedJD jd0_;
    MoonCoefficients moon_;
    double longitudeWest_, sinPhi_, cosPhi_;
};

}  // namespace

MoonEvents moonEvents(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWestDegrees, double latitudeRadians,
                      std::optional<DarkHours> dark, const NightWindow& window) {
    MoonEvents out;
    const MoonAltitudes altitude(jd0, moon, longitudeWestDegrees, latitudeRadians);
    const int samples = windowSteps(window), perHour = stepsPerHour(window);
    for (int i = 1; i <= samples; ++i) {
        // Time of the sample, hours after 0h UT.
        double T = static_cast<double>(i) / perHour + window.startHour;
        out.altitudes[static_cast<std::size_t>(i - 1)] = altitude.at(T);
    }
    if (dark)
        out.times = moonEventsInSeries(std::span<const float>(out.altitudes.data(), static_cast<std::size_t>(samples)),
                                       perHour, window.startHour, dark->from, dark->to);
    return out;
}

MoonEventTimes moonEventsOfNight(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWestDegrees, double latitudeRadians,
                                 const DarkHours& dark, const NightWindow& window) {
    const double darkFrom = dark.from, darkTo = dark.to;
    // Whole hours the 14-hour window lacks before and after the dark part
    // (whose first searched sample is the window's third).
    const int perHour = stepsPerHour(window), samples = windowSteps(window);
    double before = 0, after = 0;
    if (!isWholeDay(window) && darkFrom < darkTo && darkTo - darkFrom < 24) {
        auto hours = [](double h) { return std::clamp(std::ceil(h), 0.0, static_cast<double>(kMoonNightGrowth)); };
        before = hours(window.startHour + 2.0 / perHour - darkFrom);
        after = hours(darkTo - (window.startHour + static_cast<double>(samples) / perHour));
    }
    if (before == 0 && after == 0) return moonEvents(jd0, moon, longitudeWestDegrees, latitudeRadians, dark, window).times;
    // The same samples, the window grown by whole hours to cover the night.
    const int first = 1 - perHour * static_cast<int>(before);
    const int last = samples + perHour * static_cast<int>(after);
    const MoonAltitudes altitude(jd0, moon, longitudeWestDegrees, latitudeRadians);
    std::array<float, kMoonNightSamples> altitudes;
    for (int i = first; i <= last; ++i) {
        double T = static_cast<double>(i) / perHour + window.startHour;
        altitudes[static_cast<std::size_t>(i - first)] = altitude.at(T);
    }
    return moonEventsInSeries(std::span<const float>(altitudes.data(), static_cast<std::size_t>(last - first + 1)),
                              perHour, window.startHour, darkFrom, darkTo, first);
}

}  // namespace nocta
