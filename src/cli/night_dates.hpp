// The nights a command covers.  A night is named by the date of its evening,
// as the tables count nights: 2027-01-12 is the night from the evening of
// 12 January to the morning of the 13th.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/zone.hpp"
#include "platform/system_date.hpp"

namespace nocta::cli {

// The evening of a DATE answer: "YYYY-MM-DD", "today" or "tomorrow" (from
// the platform's today, which NOCTA_TODAY sets).  Anything else, a date that
// does not exist (2027-02-30) or a night outside the served years 1988-2099
// is a UsageError that names the option and the text.
CivilDate nightDate(std::string_view text, const CivilDate& today, std::string_view option);

// The first and last evening, both inclusive.
struct NightRange {
    CivilDate first, last;
};

// --from (default today) and --to (default --from); --to before --from is a
// UsageError.
NightRange nightRange(const std::optional<std::string>& from, const std::optional<std::string>& to,
                      const CivilDate& today);

// The number of nights of the range (1 for one evening).
int nightCount(const NightRange& nights);

// "2027-01-12".
std::string isoDate(const CivilDate& date);

// The evening a day later or earlier.
CivilDate addDays(const CivilDate& date, int days);

// When the dark of the night that began on an evening ends, as a moment of
// UTC (its morning's nautical dawn); nothing where it is not known.
using DawnOfNight = std::function<std::optional<UtcSeconds>(const CivilDate& evening)>;

// tonightEvening: the evening of `tonight`, the coming night or the night in
// progress.
//
// Given:
//   now    the moment of the request
//   zone   the site's zone, whose calendar names the evenings
//   dawn   the end of the dark of a night, when known
// Returned:
//   the local date of now, or the date before it while the night that began
//   on that evening is still dark (between midnight and dawn).
// Notes:
//   Where dawn gives nothing (no almanac at hand, or a night that never
//   gets dark) the night is counted from local noon to noon: before noon is
//   the morning of the evening before.
CivilDate tonightEvening(UtcSeconds now, const Zone& zone, const DawnOfNight& dawn);

}  // namespace nocta::cli
