// Small statistics of samples, in one place for the reduction.
#pragma once

#include <vector>

namespace nocta::reduction {

// The median (the mean of the middle two for an even count); 0 when empty.
double median(std::vector<double> values);
// The sample standard deviation (n - 1); 0 for fewer than two values.
double standardDeviation(const std::vector<double>& values);

}  // namespace nocta::reduction
