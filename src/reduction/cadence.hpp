// The cadence of a light curve: its median step, and equidistant points
// where the steps differ.
#pragma once

#include <vector>

namespace nocta::reduction {

// medianStep: the median of t[i+1] - t[i]; 0 for fewer than two times.
double medianStep(const std::vector<double>& t);

// unevenCadence: whether a step differs from the median by more than 10%
// (a gap, or a cadence that drifts).
bool unevenCadence(const std::vector<double>& t);

struct Equidistant {
    std::vector<double> t, value;
    bool resampled = false;
};

// equidistant: the points as they are when the cadence is even; otherwise
// round(span / median step) + 1 points spread evenly from the first time to
// the last, the values interpolated linearly between their neighbours.
Equidistant equidistant(const std::vector<double>& t, const std::vector<double>& value);

}  // namespace nocta::reduction
