// Menu choice 6: a moment typed as a Julian or a Gregorian date shown in
// all three forms, until an empty answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/julian_date.hpp"
#include "platform/platform.hpp"

namespace nocta {

void dateConverter(Platform& platform);

// The three records of a moment: its Julian date, its Gregorian date with
// the English weekday, and its UT; nothing when the moment as shown lies
// outside the moments the calendar converts exactly.
std::optional<std::vector<std::string>> convertedMomentRecords(ReducedJD jd);

// What the converter tells of a moment outside them: " Dates from 16480.5
// (1.1.1904 0h UT) up to, not including, 88128.5 (1.3.2100 0h UT) only".
std::string calendarRangeText();

}  // namespace nocta
