// The years the ephemeris data and the calendar serve, and what the reports
// tell of a year outside them.
#pragma once

#include <string_view>

namespace nocta {

inline constexpr int kFirstServedYear = 1988, kLastServedYear = 2099;
inline constexpr std::string_view kServedYearsText = "Year must be > 1987 and < 2099 !";

inline bool isServedYear(int year) { return year >= kFirstServedYear && year <= kLastServedYear; }

}  // namespace nocta
