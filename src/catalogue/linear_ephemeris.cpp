#include "catalogue/linear_ephemeris.hpp"

#include <cmath>

namespace nocta {

namespace {

// Beyond this many cycles a double holds too little of the fraction for a
// phase (a period of next to nothing, an epoch far out).
constexpr double kLargestCycleCount = 1e15;

}  // namespace

std::optional<double> LinearEphemeris::cycles(ReducedJD hjd) const {
    if (period == 0.0) return std::nullopt;
    const double count = (hjd - epoch) / period;
    if (!(std::fabs(count) < kLargestCycleCount)) return std::nullopt;
    return count;
}

std::optional<double> LinearEphemeris::phase(ReducedJD hjd, PhaseCut cut) const {
    const std::optional<double> count = cycles(hjd);
    if (!count) return std::nullopt;
    if (cut == PhaseCut::floor) return *count - std::floor(*count);
    double p = *count - std::trunc(*count);
    if (p < 0) p += 1;
    return p;
}

double LinearEphemeris::lastPrimaryCycle(ReducedJD hjd) const { return std::floor((hjd - epoch) / period); }

double LinearEphemeris::halfPeriodOffset(double m) const {
    // A circular orbit's half periods as one product, so that its minima
    // fall to the bit where they always have.
    if (secondaryPhase == 0.5 || std::fmod(m, 2.0) == 0.0) return m * period * 0.5;
    return (std::floor(m / 2) + secondaryPhase) * period;
}

MinimumKind LinearEphemeris::kindOf(double epochNumber) {
    return epochNumber == std::floor(epochNumber) ? MinimumKind::primary : MinimumKind::secondary;
}

ReducedJD LinearEphemeris::minimumTime(double epochNumber) const {
    if (kindOf(epochNumber) == MinimumKind::primary || secondaryPhase == 0.5) return epoch + period * epochNumber;
    return epoch + period * (std::floor(epochNumber) + secondaryPhase);
}

std::optional<EphemerisMinimum> LinearEphemeris::nearestMinimum(ReducedJD hjd) const {
    const std::optional<double> count = cycles(hjd);
    if (!count) return std::nullopt;
    // Between primaries n and n + 1 lies one secondary, at n + secondaryPhase.
    const double n = std::floor(*count);
    struct Candidate {
        double epochNumber, cycles;
    };
    const Candidate candidates[] = {{n, n}, {n + 0.5, n + secondaryPhase}, {n + 1, n + 1}};
    const Candidate* best = &candidates[0];
    for (const Candidate& c : candidates)
        if (std::fabs(*count - c.cycles) < std::fabs(*count - best->cycles)) best = &c;
    return EphemerisMinimum{best->epochNumber, kindOf(best->epochNumber), minimumTime(best->epochNumber)};
}

}  // namespace nocta
