#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "calendar/julian_date.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/sun_events.hpp"
#include "night/chart_series.hpp"

namespace nocta {

class Screen;

// Everything one night chart shows, computed beforehand.
struct NightChart {
    NightWindow window;
    int zoneOffset = 0;      // zone time = UT + zoneOffset, hours
    ReducedJD reportJD = 0;  // 0h UT of the report date
    double moonAge = 0;      // days since new Moon
    int stars = kCatalogueGroupSize;  // stars of the group; the slots after them are empty
    std::array<double, kCatalogueGroupSize> periods{};  // days
    ChartMinima minima{};
    SunEventTimes sun;
    std::array<float, kMaxWindowSteps> moonAltitudes{};  // radians, element j - 1 for step j
    std::array<std::string, kCatalogueGroupSize> names;  // 10 characters each
    AltitudeSeries altitudes{};
};

// The chart's two lines of text (the names, the Julian date) as records
// whose first character is carriage control: the menu writes them to the
// console, which mirrors them on the screen at its text position.
using ChartText = std::function<void(std::string_view record)>;

// drawNightChart: one group's chart of the night on the graphics screen.
//
// Given:
//   screen  in graphics mode
//   chart   the series and events of the night
//   text    takes the names record and the Julian date record, shown in
//           text rows 1 and 2; without it they are drawn on the screen
//           at its text position, as the console mirrors them
// Notes:
//   Draws, in this order (later over earlier): the star curves in colours
//   9..15 with their tenth-of-period and minimum marks, the Moon's curve
//   and phase disc in yellow, the cyan frames, the names and colour key, the
//   Sun's event lines (blue horizon, green -6, cyan -12, red -18 degrees),
//   the hour and altitude grids and labels in UT and zone time, and the
//   Julian date in light green.  An empty slot of a short group has no
//   name, no curve and no colour key.  x = 40 + (t - S) pixels per hour, y =
//   503.125 - 4.8125 altitude in degrees; only altitudes above 10 degrees
//   show.  The caller shows the page and waits for its pause.
void drawNightChart(Screen& screen, const NightChart& chart, const ChartText& text = {});

// The hour labels of grid line h (0 at the window's start): UT, 1 to 24,
// and zone time, 0 to 24, as the chart writes them.
struct ChartHour {
    int ut = 0, zone = 0;
};
ChartHour chartHourLabels(const NightChart& chart, int h);

// The Moon's phase disc of an age: lit on the right while waxing, on the
// left while waning, its terminator an ellipse whose half-width is the
// disc's times cos(angle).
struct PhaseDisc {
    bool waxing = true;
    float angle = 0;  // radians
};
PhaseDisc phaseDisc(double moonAge);

// The name of a night chart's page, for its PNG file: night-YYYY-MM-DD-G,
// the date of the night and the group's number from 1.
std::string nightChartPageName(ReducedJD date, int group);

}  // namespace nocta
