// The eclipse's depth as a curve shows it: the level outside it, its lowest
// light, and the points below half depth.
#pragma once

#include <cstddef>

#include "reduction/minimum_timing.hpp"

namespace nocta::reduction {

struct HalfDepth {
    double level = 0;   // light (lightOf) of the outer eighths of the points, their median
    double lowest = 0;  // the lowest light
    std::size_t deepest = 0;           // its point
    std::size_t first = 0, last = 0;   // the first and last point below halfway from level to lowest
};

// halfDepth: of a curve of at least one point.
HalfDepth halfDepth(const LightCurve& curve);

}  // namespace nocta::reduction
