/*
 * Measures an eclipse from its own curve: the median of the outer points gives the level, the
 * lowest point the floor, and the outermost points below halfway its extent.
 */
#include "half_depth.hpp"

#include <algorithm>
#include <vector>

#include "reduction/sample_statistics.hpp"

namespace nocta::reduction {

HalfDepth halfDepth(const LightCurve& curve) {
    std::vector<double> light = lightOf(curve);
    // 40 points give 5 from each end; fewer than 16 give one.
    const std::size_t n = light.size(), edge = std::max<std::size_t>(1, n / 8);
    std::vector<double> outer;
    for (std::size_t i = 0; i < edge; ++i) {
        outer.push_back(light[i]);
        outer.push_back(light[n - 1 - i]);
    }
    HalfDepth h;
    h.level = median(std::move(outer));
    h.deepest = static_cast<std::size_t>(std::min_element(light.begin(), light.end()) - light.begin());
    h.lowest = light[h.deepest];
    h.first = h.last = h.deepest;
    // Points between first and last may themselves lie above halfway. In a flat curve none passes,
    // and both stay at deepest.
    for (std::size_t i = 0; i < n; ++i)
        if (light[i] < (h.level + h.lowest) / 2) {
            h.first = std::min(h.first, i);
            h.last = std::max(h.last, i);
        }
    return h;
}

}  // namespace nocta::reduction
