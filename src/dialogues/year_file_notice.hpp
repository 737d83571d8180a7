// The console's line about a year file being made.
#pragma once

#include "ephemeris/year_file.hpp"
#include "platform/console.hpp"

namespace nocta {

// " Creating auxiliary file for  2001" on the console, when a report's year
// file is made.
YearFileNotice consoleYearFileNotice(Console& console);

}  // namespace nocta
