// The UT of a predicted minimum as the minima table prints it.
#pragma once

#include "calendar/julian_date.hpp"

namespace nocta {

struct MinimumClock {
    int hour;
    double minutes;  // printed with one decimal
};

// minimumClock: hours and minutes of UT of a minimum of the night of jd0.
//
// Given:
//   time  geocentric ReducedJD of the minimum
//   jd0   ReducedJD of 0h UT of the night's date
// Returned:
//   the hour (the next morning's reduced by 24) and the minutes, not cut;
//   minutes that would print as 60.0 are carried into the hour.
MinimumClock minimumClock(ReducedJD time, ReducedJD jd0);

}  // namespace nocta
