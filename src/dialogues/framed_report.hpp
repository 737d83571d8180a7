// The framed summary of the nightly report: the site, the date, the Sun in
// zone time, the night and the Moon.
#pragma once

#include <string>
#include <vector>

#include "night/night_almanac.hpp"
#include "site/site.hpp"

namespace nocta {

struct FramedReport {
    // Console records in order (each one's first character is carriage
    // control).
    std::vector<std::string> records;
    // False when the Sun does not set or there is no nautical night: the
    // records then end with " Press <ENTER> to continue ", and after that
    // pause the nightly report ends.
    bool chartsFollow = true;
};

// framedReport: the records of one night's summary.
//
// Notes:
//   Latitude in degrees (with 180/pi in 32 bits), longitude as in
//   conf.dat, the zone offset; the Julian date and the sidereal time at 0h
//   UT; the Sun's rise, culmination and set in zone time, or that it does
//   not rise or set; the night from the end to the beginning of nautical
//   twilight (24 hours when the Sun stays below -12 degrees); the Moon's age.
//   The values are nightAlmanac's, as nocta night prints them.
FramedReport framedReport(const Site& site, const NightAlmanac& almanac);

}  // namespace nocta
