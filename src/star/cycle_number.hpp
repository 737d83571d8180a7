// The cycle number of an eclipsing binary at a moment.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"

namespace nocta {

// The periods elapsed since the epoch at a heliocentric moment.
//
// Given:
//   heliocentricJD  the moment, heliocentric ReducedJD
//   minimumEpoch    a primary minimum, heliocentric ReducedJD (cycle 0)
//   period          days
// Returned:
//   (heliocentricJD − minimumEpoch) / period with its fraction: the whole
//   part counts primary minima, the fraction is the phase (0 at a primary
//   minimum, 0.5 at a secondary); nothing for a star without an ephemeris
//   (period 0) or a period too short for the count to hold its fraction.
std::optional<double> cycleCount(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period);

// The number of the last primary minimum at or before a heliocentric moment.
//
// Given:
//   as cycleCount
// Returned:
//   floor((heliocentricJD − minimumEpoch) / period); nothing for a star
//   without an ephemeris (period 0)
// Notes:
//   Before the epoch the cycle is negative: a moment 0.2 periods before the
//   epoch lies in cycle −1.
std::optional<long long> cycleNumber(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period);

// O − C: how far a heliocentric moment lies from the nearest predicted
// minimum, primary or secondary (half a period after a primary).
//
// Given:
//   as cycleCount
// Returned:
//   days, the moment less that minimum (within ± a quarter period);
//   nothing where cycleCount gives nothing.
std::optional<double> offsetFromNearestMinimum(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period);

}  // namespace nocta
