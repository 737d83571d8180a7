#include "star/cycle_number.hpp"

#include <cmath>

namespace nocta {

std::optional<double> cycleCount(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period) {
    if (period == 0.0) return std::nullopt;
    const double cycles = (heliocentricJD - minimumEpoch) / period;
    // A period too short for any integer has no usable cycle either.
    if (!(std::fabs(cycles) < 1e15)) return std::nullopt;
    return cycles;
}

std::optional<long long> cycleNumber(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period) {
    const std::optional<double> cycles = cycleCount(heliocentricJD, minimumEpoch, period);
    // Periods since the epoch, down to the last whole one.
    if (!cycles) return std::nullopt;
    return static_cast<long long>(std::floor(*cycles));
}

std::optional<double> offsetFromNearestMinimum(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period) {
    const std::optional<double> cycles = cycleCount(heliocentricJD, minimumEpoch, period);
    if (!cycles) return std::nullopt;
    // The nearest half cycle, and the moment less its minimum in days.
    const double nearest = std::round(2.0 * *cycles) / 2.0;
    return heliocentricJD - (minimumEpoch + nearest * period);
}

}  // namespace nocta
