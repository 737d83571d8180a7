// The question " Gregorian date d,m,rok ===> " of the reports that take a date.
#pragma once

#include <optional>

#include "platform/console.hpp"
#include "platform/system_date.hpp"

namespace nocta {

// Asks once and reads day, month and year as three list-directed integers
// (they may continue over lines).  Nothing on a read error, and nothing for a
// day outside 1..31 or a month outside 1..12, which no calendar has: the
// caller goes back to its own question as after a read error.  Days past the
// end of a shorter month are kept; they roll over in julianFromCalendar.
std::optional<CivilDate> readTypedDate(Console& console);

}  // namespace nocta
