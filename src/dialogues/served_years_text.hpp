// What the dialogues tell of a date outside the served years (isServedYear).
#pragma once

#include <string_view>

namespace nocta {

// The tables, the year chart and the star report.
inline constexpr std::string_view kServedYearsText = "Year must be > 1987 and < 2099 !";
// The nightly report.
inline constexpr std::string_view kServedYearsTextSlovak = "Rok musi byt > 1987 a < 2099 !";

}  // namespace nocta
