// The night window: the hours of a date that the night chart shows and over
// which the Moon's altitude is sampled.
#pragma once

namespace nocta {

// From startHour S to S + 2·halfWidth, hours of UT after 0h UT of the date.
struct NightWindow {
    int startHour = 12;       // S
    double halfWidth = 12.0;  // H: 12 (24 hours from noon) or 7 (14 hours)
};

// The two layouts: 24 hours at 24 steps an hour, or 14 hours at 40 steps an
// hour (one step is one pixel column of the chart, and one Moon sample).
inline constexpr int kMaxWindowSteps = 576;
inline bool isWholeDay(const NightWindow& w) { return w.halfWidth > 11.0; }
inline int windowSteps(const NightWindow& w) { return isWholeDay(w) ? 576 : 560; }
inline int stepsPerHour(const NightWindow& w) { return isWholeDay(w) ? 24 : 40; }

// The time of step j (1..N): S + j / stepsPerHour, held as a 32-bit float.
inline float windowStepTime(const NightWindow& w, int j) {
    return static_cast<float>(j) / static_cast<float>(stepsPerHour(w)) + static_cast<float>(w.startHour);
}

// nightWindow: the window of a date.
//
// Given:
//   transit    the Sun's meridian transit, hours of UT after 0h UT
//   halfWidth  7 or 12, as sunEvents chose it from the night span
// Returned:
//   the 24-hour window from 12h UT, or the 14-hour one from 7 hours before
//   the lower transit rounded to the hour: trunc(transit + 12.5) - 7.
inline NightWindow nightWindow(double transit, double halfWidth) {
    NightWindow w{12, halfWidth};
    if (!isWholeDay(w)) w.startHour = static_cast<int>(static_cast<double>(static_cast<int>(transit + 12.5)) - halfWidth);
    return w;
}

}  // namespace nocta
