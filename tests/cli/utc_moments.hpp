// Moments of UTC for the command line's tests, made and read with date's
// civil calendar.
#pragma once

#include <date/date.h>

#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/zone.hpp"

namespace nocta::test {

// y-m-d hh:mm:ss UTC.
inline cli::UtcSeconds utcAt(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return date::sys_days(date::year(y) / m / d) + std::chrono::hours(hh) + std::chrono::minutes(mm) +
           std::chrono::seconds(ss);
}

// "2027-03-28T01:15:00Z" as a moment; any other text throws.
inline cli::UtcSeconds utcFromIso(const std::string& text) {
    std::istringstream in(text);
    std::tm t{};
    in >> std::get_time(&t, "%Y-%m-%dT%H:%M:%SZ");
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        throw std::invalid_argument("not a moment of UTC: \"" + text + "\"");
    return utcAt(t.tm_year + 1900, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday), t.tm_hour,
                 t.tm_min, t.tm_sec);
}

}  // namespace nocta::test
