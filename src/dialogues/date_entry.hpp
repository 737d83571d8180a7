// The moment typed as a Julian date or as a Gregorian date and a time.
#pragma once

#include <optional>
#include <string_view>

#include "calendar/julian_date.hpp"
#include "platform/console.hpp"

namespace nocta {

// The question of a moment, in the date converter and the star report.
inline constexpr std::string_view kMomentQuestion = " Julian or gregorian date ==> ";

// The 11-character answer to kMomentQuestion as a moment in
// UT.  ddddd.ddddd is a ReducedJD; d,m,yyyy (day and month of one or two
// digits) asks for the time of the observation first.  Nothing when the
// answer is not a date (the caller tells the user with tellNotADate and asks
// again); a day outside 1..31 or month outside 1..12 is not a date either.
std::optional<ReducedJD> dateFromEntry(Console& console, std::string_view answer);

// One line telling the user that the answer was not a date, with examples.
void tellNotADate(Console& console);

// The moment of an observation: kMomentQuestion asked until
// the answer is a moment of the served years (isServedMoment); an answer
// that is no date, or a moment outside them, is told first.
ReducedJD askObservationMoment(Console& console);

}  // namespace nocta
