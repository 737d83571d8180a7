// Today's date, the default of the date dialogues.
#pragma once

namespace nocta {

struct CivilDate {
    int day = 0, month = 0, year = 0;
};

// The system date from the clock, or NOCTA_TODAY=YYYY-MM-DD when set (a
// malformed value is a FatalError).
CivilDate systemDate();

}  // namespace nocta
