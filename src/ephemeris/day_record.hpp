// One day of the Sun and the Moon as the year files keep it.
//
// In memory the Moon and Sun values follow the readers' order
// (MoonCoefficients: right ascension quadratic, linear, constant, then
// declination likewise; SunDaily: ra, dec, ra per day, dec per day).  The
// file order (fields 1..14 of the 150-byte record) differs; encode/decode map
// between the two.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace nocta {

// The Moon at x days from the central instant:
//   ra(x)  = ra  + raLinear·x  + raQuadratic·x²   (hours; ra may exceed 24)
//   dec(x) = dec + decLinear·x + decQuadratic·x²  (degrees)
struct MoonCoefficients {
    double raQuadratic = 0;   // hours per day²
    double raLinear = 0;      // hours per day
    double ra = 0;            // hours, 0 to 26
    double decQuadratic = 0;  // degrees per day²
    double decLinear = 0;     // degrees per day
    double dec = 0;           // degrees
};

// The Sun at the central instant and its change over the following day.
struct SunDaily {
    double ra = 0;         // hours, 0 to 24
    double dec = 0;        // degrees
    double raPerDay = 0;   // hours per day (about +0.06 to +0.08)
    double decPerDay = 0;  // degrees per day
};

struct DayRecord {
    MoonCoefficients moon;
    std::array<double, 3> earth{};  // the Earth's position, AU (x, y, z)
    SunDaily sun;
    double moonAge = 0;  // days since new Moon, at 0h UT of the next day
};

inline constexpr std::size_t kDayRecordBytes = 150;  // one record of a year file
inline constexpr std::size_t kDayRecordDataBytes = 112;  // its 14 doubles
inline constexpr int kYearFileRecords = 366;

// The 150 bytes of a record in file order (little-endian doubles, bytes
// 113..150 zero), and back (only the first 112 bytes are looked at).
void encodeDayRecord(const DayRecord& record, unsigned char* out150);
DayRecord decodeDayRecord(const unsigned char* in112);

// Whether a record read back can be a day of the Sun and the Moon: every
// field within bounds that no real record comes near (right ascensions 0-24 h,
// the Moon's 0-26 h as it may carry 24; the Sun's declination within 24 and
// the Moon's within 30 degrees; the Moon's age 0-30 days; the Earth 0.97-1.03
// AU from the barycentre; the daily changes and the Moon's quadratic several
// times wider than their ranges over 1988-2099, which
// tools/day_record_ranges.cpp measures).  Nothing when it can; otherwise
// what is wrong, as "the Sun's declination is -57.3 degrees, outside -24 to 24".
std::optional<std::string> implausibleDayRecord(const DayRecord& record);

}  // namespace nocta
