// A linear ephemeris of an eclipsing binary: primary minima at
// epoch + E x period, each followed by its secondary secondaryPhase periods
// later (0.5 for a circular orbit).
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"

namespace nocta {

// How a count of cycles is cut to its fraction: floor counts the phase
// forward also before the epoch; truncate cuts toward zero and adds one to
// a negative fraction, as the minima tables do (the two differ in the last
// bit before the epoch).
enum class PhaseCut { floor, truncate };

enum class MinimumKind { primary, secondary };

// A minimum of the ephemeris: its epoch number (whole for a primary,
// E + 0.5 for the secondary after primary E, whatever the secondary's
// phase), its kind and its heliocentric time.
struct EphemerisMinimum {
    double epochNumber = 0;
    MinimumKind kind = MinimumKind::primary;
    ReducedJD time = 0;
};

struct LinearEphemeris {
    ReducedJD epoch = 0;          // a primary minimum, heliocentric ReducedJD; 0 = none
    double period = 0;            // days; 0 = none
    double secondaryPhase = 0.5;  // of the period after a primary, 0 < value < 1

    bool hasPeriod() const { return period != 0.0; }
    // Both an epoch and a period: minima that can be told in time.  A
    // period without an epoch counts from ReducedJD 0 where the minima
    // tables count so; the command line takes such a star as having none.
    bool complete() const { return period != 0.0 && epoch != 0.0; }

    // (hjd - epoch) / period: the whole part counts primaries, the fraction
    // is the phase.  Nothing without a period, or where the count is too
    // large to hold its fraction (beyond 1e15 cycles).
    std::optional<double> cycles(ReducedJD hjd) const;
    // The phase at a heliocentric moment, 0 <= value < 1 counted from a
    // primary minimum; nothing where cycles gives nothing.
    std::optional<double> phase(ReducedJD hjd, PhaseCut cut = PhaseCut::floor) const;

    // The number of the last primary at or before a heliocentric moment,
    // floor((hjd - epoch) / period); the period must not be 0.
    double lastPrimaryCycle(ReducedJD hjd) const;
    // Primary minimum `cycle`, heliocentric.
    ReducedJD primaryMinimum(double cycle) const { return epoch + cycle * period; }
    // Days from a primary to the m-th minimum after it, counting primaries
    // and secondaries alike (m even a primary, odd a secondary; negative
    // before it).
    double halfPeriodOffset(double m) const;
    // The epoch number of the m-th minimum after primary n.
    static double epochNumberAfter(double n, double m) { return n + 0.5 * m; }
    // The minimum of an epoch number (whole a primary, E + 0.5 a
    // secondary), heliocentric.
    ReducedJD minimumTime(double epochNumber) const;
    static MinimumKind kindOf(double epochNumber);

    // The primary or secondary nearest a heliocentric moment (the C of an
    // O - C); nothing where cycles gives nothing.
    std::optional<EphemerisMinimum> nearestMinimum(ReducedJD hjd) const;
};

}  // namespace nocta
