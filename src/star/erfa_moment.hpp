// A moment of UTC as ERFA's two-part dates, for the ERFA reductions.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"

namespace nocta {

// 1960-01-01 0h UTC, from when UTC has a count of leap seconds.
inline constexpr ReducedJD kUtcFirst = 36934.5;

struct ErfaMoment {
    double utc1, utc2;  // ERFA's two-part UTC (its leap-second days are 86401 s long)
    double tt1, tt2;    // the same moment in TT
    double fraction;    // of the UTC day, 0 <= value < 1
};

// erfaMoment: a moment of UTC in ERFA's terms.
//
// Given:
//   utc  ReducedJD of UTC (the program's UT), days of 86400 s
// Returned:
//   both parts and the day fraction; nothing for a moment before 1960 (UTC
//   has no leap-second count then) or that ERFA cannot take
// Notes:
//   TT = UTC + (TAI - UTC) + 32.184 s, the leap seconds from ERFA's table
//   (eraUtctai); after the last leap second that table knows, its count is
//   taken on.  23:59:59.5 of a day that ends in a leap second is that time
//   of the day, and the leap second itself cannot be given.
std::optional<ErfaMoment> erfaMoment(ReducedJD utc);

}  // namespace nocta
