// The time axis shared by the night chart and its series.
#pragma once

#include <array>

#include "minima/catalogue.hpp"

namespace nocta {

// The night window: from windowStartHour S to S + 2·windowHalfWidth, hours of
// UT after 0h UT of the report date.
struct ChartWindow {
    int windowStartHour = 12;       // S
    double windowHalfWidth = 12.0;  // H: 12 (the 24-hour chart) or 7
};

// The two layouts of the chart: 24 hours at 24 steps an hour, or 14 hours at
// 40 steps an hour; one step is one pixel column.
inline constexpr int kMaxChartSteps = 576;
inline bool isWholeDayWindow(const ChartWindow& w) { return w.windowHalfWidth > 11.0; }
inline int chartSteps(const ChartWindow& w) { return isWholeDayWindow(w) ? 576 : 560; }
inline int stepsPerHour(const ChartWindow& w) { return isWholeDayWindow(w) ? 24 : 40; }

// The time of step j (1..N): S + j / stepsPerHour, held as a 32-bit float.
inline float chartStepTime(const ChartWindow& w, int j) {
    return static_cast<float>(j) / static_cast<float>(stepsPerHour(w)) + static_cast<float>(w.windowStartHour);
}

// Minima of the seven stars of a group: slot 0 the last primary minimum at or
// before S, slots 1..10 the minima half a period apart after it that fall
// strictly inside the window (odd: secondary, even: primary); hours of UT
// after 0h UT of the date, 0.0 = empty.
inline constexpr int kMinimaSlots = 11;
using ChartMinima = std::array<std::array<double, kMinimaSlots>, kCatalogueGroupSize>;

// Altitude of each star of the group at steps 1..N (element j - 1), radians.
using AltitudeSeries = std::array<std::array<double, kMaxChartSteps>, kCatalogueGroupSize>;

}  // namespace nocta
