#include "star/cycle_number.hpp"

#include <cmath>

namespace nocta {

std::optional<long long> cycleNumber(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period) {
    if (period == 0.0) return std::nullopt;
    // Periods since the epoch, down to the last whole one.
    double cycles = std::floor((heliocentricJD - minimumEpoch) / period);
    // A period too short for any integer has no usable cycle either.
    if (!(std::fabs(cycles) < 1e15)) return std::nullopt;
    return static_cast<long long>(cycles);
}

}  // namespace nocta
