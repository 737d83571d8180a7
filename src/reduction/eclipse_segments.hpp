// From a file's points to the eclipses timed one by one: their order, the
// eclipses found in them, and the checks of each before and after it is
// timed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reduction/light_curve_file.hpp"
#include "reduction/minimum_timing.hpp"

namespace nocta::reduction {

// inTimeOrder: the points sorted by time (stably), with a warning when they
// were not; two points of one time are a FatalError naming both lines.
std::vector<std::string> putInTimeOrder(LightCurveFile& points, const std::string& file);

// A run of points, [first, last).
struct Segment {
    std::size_t first = 0, last = 0;
};

// segmentsAtGaps: the runs between gaps longer than 10 median steps and
// 0.02 d (a night's cloud or the day between nights), for times in order.
std::vector<Segment> segmentsAtGaps(const std::vector<double>& t);

// segmentAround: the points within halfWindow of a predicted minimum.
Segment segmentAround(const std::vector<double>& t, double predicted, double halfWindow);

// The fewest points an eclipse is timed from.
inline constexpr std::size_t kFewestPoints = 10;

// eclipseProblem: why a run of points cannot be timed, or nothing: too few
// points, a flat curve (its range within 3 times the point-to-point noise),
// the lowest point at either end (no minimum inside the window).
std::optional<std::string> eclipseProblem(const LightCurve& curve);

struct Coverage {
    double before = 0, after = 0;  // from the first point to T0, T0 to the last, in half-durations
    double halfDuration = 0;       // days
    bool estimated = false;        // from the curve, not the catalogue
};

// coverage: how far the points reach on each side of T0, in half-durations
// of the eclipse (the catalogue's when given, else twice the curve's half
// width at half depth), and the warnings of a timing: coverage one-sided
// (one side less than half the other, or under 0.5), fewer than 5 points on
// a branch, T0 within a tenth of the span of an end, cadence uneven.
Coverage coverage(const LightCurve& curve, double t0, std::optional<double> halfDuration,
                  std::vector<std::string>& warnings);

}  // namespace nocta::reduction
