// The Moon's rise, culmination and set in the dark part of a night window.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/night_window.hpp"

namespace nocta {

// The hours in which the Moon's events are looked for: strictly after
// `from` and before `to`, hours of UT after 0h UT of the date.
struct DarkHours {
    double from = 0, to = 0;
};
// From a night's nautical dusk to its dawn, the next morning's: 24 hours on.
inline DarkHours darkHours(double dusk, double dawn) { return {dusk, dawn + 24}; }

// Hours the 14-hour window of the tables may grow at each end, and the
// samples it then holds (1.5 minutes apart).
inline constexpr int kMoonNightGrowth = 6;
inline constexpr int kMoonNightSamples = 40 * (14 + 2 * kMoonNightGrowth);

// The last rise, culmination and set found, hours of UT after 0h UT of the
// date, not reduced (a time after midnight UT passes 24: a table reduces it
// where it prints it); each absent when there is none.
struct MoonEventTimes {
    std::optional<double> rise, culmination, set;
};

struct MoonEvents {
    MoonEventTimes times;
    // The Moon's geocentric altitude at each step j of the window (element
    // j - 1, windowSteps(window) of them), radians, no refraction.
    std::array<float, kMaxWindowSteps> altitudes{};
};

// moonEvents: samples the Moon's altitude across the night window and finds
// its rise, culmination and set in the dark hours.
//
// Given:
//   jd0            ReducedJD of 0h UT of the date
//   moon           the date's MoonCoefficients, x in days from 0h UT
//   longitudeWestDegrees  degrees, positive west
//   latitudeRadians       radians
//   dark           the hours searched for events; nothing: none searched
//   window         the night window: step j at j / stepsPerHour + S (the
//                  24-hour window 2.5 minutes apart, the 14-hour one 1.5)
// Returned:
//   the events and the altitude series.
// Notes:
//   The last event of each kind in the dark hours wins.  A sample of exactly
//   zero altitude is neither above nor below the horizon.  The culmination
//   is looked for whatever the sign of the altitude, so a Moon that stays
//   down all night can still culminate.  The 14-hour window can be shorter
//   than the dark part of a long night; moonEventsOfNight covers it whole.
MoonEvents moonEvents(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWestDegrees, double latitudeRadians,
                      std::optional<DarkHours> dark, const NightWindow& window);

// moonEventsOfNight: the Moon's rise, culmination and set in the whole dark
// part of a night, for the tables.
//
// Given:
//   as moonEvents
// Returned:
//   the last event of each kind in the dark hours, hours of UT reduced into
//   0..24.
// Notes:
//   The samples are those of moonEvents.  When the dark hours do not fit in
//   the 14-hour window (long nights at high latitudes), the window grows by
//   whole hours at either end, with the same 40 samples an hour, until they
//   do; a night that fits gives exactly the events of moonEvents.
MoonEventTimes moonEventsOfNight(ReducedJD jd0, const MoonCoefficients& moon, double longitudeWestDegrees, double latitudeRadians,
                                 const DarkHours& dark, const NightWindow& window);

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

// An event time as the tables show it: hour and minute.
struct HourMinute {
    int hour = 0;
    int minute = 0;
};
// Hours into hour and minute, rounded to the nearest minute with a minute of
// 60 carried into the hour (23.9960 gives 0 h 0 min).
HourMinute roundedHourMinute(double hours);

}  // namespace nocta
