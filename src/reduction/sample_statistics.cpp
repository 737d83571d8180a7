/*
 * Both functions return 0 for samples too small to define a result, so callers cannot tell that
 * from a true 0. The median sorts its own copy, leaving the caller's order alone.
 */
#include "sample_statistics.hpp"

#include <algorithm>
#include <cmath>

namespace nocta::reduction {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    std::size_t m = values.size() / 2;
    // For 1, 2, 4, 9, m is 2 and the result (2 + 4) / 2 = 3.
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

double standardDeviation(const std::vector<double>& values) {
    if (values.size() < 2) return 0;
    double mean = 0;
    for (double v : values) mean += v;
    mean /= static_cast<double>(values.size());
    double ss = 0;
    for (double v : values) ss += (v - mean) * (v - mean);
    return std::sqrt(ss / static_cast<double>(values.size() - 1));
}

}  // namespace nocta::reduction
