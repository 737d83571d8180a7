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

// How far a day record and the record of the day after disagree.  Each
// record carries where the Sun and the Moon will be a day later (the Sun's
// daily changes, the Moon's polynomial at x = 1); the next record has them
// at its own central instant, integrated on from a rounded state, so the
// two agree closely in a year file made whole.
struct DayStep {
    double moonRa = 0;     // next day's Moon less this day's polynomial at 1, hours (24 h taken off)
    double moonDec = 0;    // likewise, degrees
    double sunRa = 0;      // next day's Sun less this day's Sun and its change, hours
    double sunDec = 0;     // likewise, degrees
    double moonAge = 0;    // the Moon's age a day on less this day's, days (a synodic month added at new Moon)
    double earthStep = 0;  // how far the Earth moved, AU
};
DayStep dayStep(const DayRecord& day, const DayRecord& next);

// Whether a record and the next agree within bounds several times wider
// than dayStep gives over 1988-2099 (tools/day_record_ranges.cpp measures
// them).  Nothing when they do; otherwise what is wrong, as "the Moon's
// declination moves 1.3 degrees from what the day before predicts, more
// than 0.001".  A flipped bit in a value that stays in its range is
// caught here when it moves a value by more than those bounds.
std::optional<std::string> disagreeingDays(const DayRecord& day, const DayRecord& next);

// The first whole record of a year file's bytes that is no day
// (implausibleDayRecord) or disagrees with the record before it
// (disagreeingDays): its number, 1-based, and what is wrong.  Nothing when
// every record is good.  A year file is held to it before it is renamed
// into place and when it is read.
struct DamagedRecord {
    int record = 0;
    std::string what;
};
std::optional<DamagedRecord> damagedYearRecord(const unsigned char* bytes, std::size_t size);

}  // namespace nocta
