// The cycle number of an eclipsing binary at a moment.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"

namespace nocta {

// The number of the last primary minimum at or before a heliocentric moment.
//
// Given:
//   heliocentricJD  the moment, heliocentric ReducedJD
//   minimumEpoch    a primary minimum, heliocentric ReducedJD (cycle 0)
//   period          days
// Returned:
//   floor((heliocentricJD − minimumEpoch) / period); nothing for a star
//   without an ephemeris (period 0)
// Notes:
//   Before the epoch the cycle is negative: a moment 0.2 periods before the
//   epoch lies in cycle −1.
std::optional<long long> cycleNumber(ReducedJD heliocentricJD, ReducedJD minimumEpoch, double period);

}  // namespace nocta
