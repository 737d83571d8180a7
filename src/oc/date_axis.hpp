// Dates along the cycle axis of an O - C diagram: where the elements put
// round calendar dates (HJD = epoch + period x E), for a second axis.
#pragma once

#include <string>
#include <vector>

#include "oc/ephemeris_fit.hpp"

namespace nocta::oc {

struct DateTick {
    double cycle = 0;  // E at which the elements reach the date's 0h
    std::string text;  // "2020", "2027-03" or "2027-03-15"
};

// dateTicks: the dates within the cycles lo..hi, at 0h of 1 January of years
// 1, 2, 5, 10, 20, 50, 100, 200 or 500 apart (years that the step divides),
// else of the first of months 1, 2, 3 or 6 apart (from January), else of
// the days of a month 1, 1 + step, ... for steps of 1, 2, 5 or 10 days: the
// finest step that gives at most `count` of them.  Calendar dates are
// Gregorian at any epoch, from ERFA; the date of the elements' heliocentric
// time, which a year, a month or a day's tick does not tell from the
// geocentric one.  Nothing for elements without a period.
std::vector<DateTick> dateTicks(const Elements& elements, double lo, double hi, int count = 6);

}  // namespace nocta::oc
