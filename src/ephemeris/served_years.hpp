// The years the reports serve: those of the year files.
//
// The state table runs from 30 October 1987 to 3 March 2101, and the
// calendar is exact up to 28 February 2100; the year files, and so every
// report, take the whole years 1988 to 2099 inside both.
#pragma once

#include "calendar/julian_date.hpp"

namespace nocta {

inline constexpr int kFirstServedYear = 1988, kLastServedYear = 2099;

inline bool isServedYear(int year) { return year >= kFirstServedYear && year <= kLastServedYear; }

// A moment of the served years: from 0h UT of 1 January of the first to 0h
// UT of 1 January after the last (not included).
inline bool isServedMoment(ReducedJD jd) {
    return jd >= julianFromCalendar(1, 1, kFirstServedYear) && jd < julianFromCalendar(1, 1, kLastServedYear + 1);
}

}  // namespace nocta
