// The Moon's rise, culmination and set in the dark part of a night window.
#pragma once

#include <array>
#include <span>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/sun_events.hpp"

namespace nocta {

// An absent event time, and the hour and minute it gives.
inline constexpr double noEvent = 100000.0;
inline constexpr int noEventField = 100000;

// Capacity of the altitude series: 24 hours at 2.5-minute steps.
inline constexpr int kMoonSamples = 576;
// Hours the 14-hour window of the tables may grow at each end, and the
// samples it then holds (1.5 minutes apart).
inline constexpr int kMoonNightGrowth = 6;
inline constexpr int kMoonNightSamples = 40 * (14 + 2 * kMoonNightGrowth);

struct HourMinute {
    int hour = noEventField;
    int minute = noEventField;
};

struct MoonEvents {
    // Event times, hours of UT reduced into 0..24; noEvent when absent.
    double riseTime = noEvent, culminationTime = noEvent, setTime = noEvent;
    // The same rounded to the minute (a minute of 60 is carried into the
    // hour); both noEventField when absent.
    HourMinute rise, culmination, set;
    // The window: sample i (1-based) lies at i / samplesPerHour +
    // windowStartHour hours of UT after 0h UT of the date.
    int samples = 0;         // 576 or 560
    int samplesPerHour = 0;  // 24 or 40
    // The Moon's geocentric altitude at each sample, radians, no refraction;
    // element i - 1 holds sample i.
    std::array<float, kMoonSamples> altitudes{};
};

// moonEvents: samples the Moon's altitude across the night window and finds
// its rise, culmination and set while the Sun is below -12 degrees.
//
// Given:
//   jd0              ReducedJD of 0h UT of the date
//   moon             the date's MoonCoefficients, x in days from 0h UT
//   longitudeWest    degrees, positive west
//   latitude         radians
//   sun              the date's SunEventTimes; only the nautical pair is used
//   windowHalfWidth  from sunEvents: above 11 the 24-hour window from 12h UT
//                    (576 samples, 2.5 minutes apart), else 560 samples
//                    1.5 minutes apart from windowStartHour
//   windowStartHour  in/out, hours of UT; set to 12 for the 24-hour window
// Returned:
//   the events and the altitude series.
// Notes:
//   The last event of each kind in the dark part wins.  A sample of exactly
//   zero altitude is neither above nor below the horizon.  The culmination
//   is looked for whatever the sign of the altitude, so a Moon that stays
//   down all night can still culminate.  The 14-hour window can be shorter
//   than the dark part of a long night; moonEventsOfNight covers it whole.
MoonEvents moonEvents(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWest,
                      double latitude, const SunEventTimes& sun, double windowHalfWidth,
                      int& windowStartHour);

// The event times found in an altitude series.
struct MoonEventTimes {
    double rise = noEvent, culmination = noEvent, set = noEvent;  // hours of UT, 0..24
};

// moonEventsOfNight: the Moon's rise, culmination and set in the whole dark
// part of a night, for the tables.
//
// Given:
//   as moonEvents; windowStartHour is only read
// Returned:
//   the last event of each kind between nautical dusk and the next dawn,
//   hours of UT reduced into 0..24, noEvent when absent.
// Notes:
//   The samples are those of moonEvents.  When the dark part does not fit
//   in the 14-hour window (long nights at high latitudes), the window grows
//   by whole hours at either end, with the same 40 samples an hour, until it
//   does; a night that fits gives exactly the events of moonEvents.
MoonEventTimes moonEventsOfNight(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWest,
                                 double latitude, const SunEventTimes& sun, double windowHalfWidth,
                                 int windowStartHour);

// moonEventsInSeries: the crossings of the horizon and the highest points of
// a sampled altitude series, looked for only between darkFrom and darkTo.
//
// Given:
//   altitudes        sample firstSample + k at element k, radians
//   samplesPerHour   24 or 40
//   windowStartHour  sample i lies at i / samplesPerHour + windowStartHour
//   darkFrom, darkTo hours of UT after 0h UT of the date (exclusive)
//   firstSample      the number of the first sample (1 for a window from
//                    windowStartHour; less when it starts earlier)
// Returned:
//   the last rise, culmination and set found, reduced into 0..24.
// Notes:
//   An event is taken at the first sample that shows it, which must lie in
//   the dark part and be the third of the series or later.  A top of two
//   equal samples is one culmination, halfway between them.
MoonEventTimes moonEventsInSeries(std::span<const float> altitudes, int samplesPerHour,
                                  int windowStartHour, double darkFrom, double darkTo, int firstSample = 1);

// Hours into hour and minute, rounded to the nearest minute with a minute of
// 60 carried into the hour (23.9960 gives 0 h 0 min); noEventField for a
// value above 1000.
HourMinute roundedHourMinute(double hours);

}  // namespace nocta
