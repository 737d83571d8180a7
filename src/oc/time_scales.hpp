// The time scales of timings of minima, and a moment carried from one to
// another.
#pragma once

#include <optional>
#include <string_view>

namespace nocta::oc {

enum class TimeScale {
    jdUtc,   // the geocentric moment, UTC: what a clock gives
    hjdUtc,  // heliocentric, UTC-based: the catalogue's epochs
    bjdTdb,  // barycentric, TDB
};

// "jd", "hjd", "bjd_tdb": the names the command line and the tables use.
std::string_view scaleName(TimeScale scale);
// The scale a name stands for, letter case aside: jd, jd_utc, hjd, hjd_utc,
// bjd, bjd_tdb; nothing for another.
std::optional<TimeScale> scaleNamed(std::string_view name);

// Where the light of a moment was seen from.
struct TimingPlace {
    double ra = 0, dec = 0;             // the star, J2000 (ICRS): hours, degrees
    double latitude = 0;                // the site: degrees, north positive,
    double longitudeEast = 0;           //   east positive (for BJD_TDB)
};

// onScale: a moment given on one scale, on another.
//
// Given:
//   jd     full Julian date on the scale `from`
//   from, to  the scales
//   place  the star and the site
// Returned:
//   the full Julian date on `to`; nothing where a conversion cannot be
//   made (BJD_TDB before 1960, where UTC has no leap seconds; a moment
//   outside ERFA's 1900-2100 when the light time is needed)
// Notes:
//   The same scale is the moment itself, at any date.  Otherwise the
//   moment goes to UTC at the centre of the Earth and from there:
//   heliocentric by heliocentricTime (the Earth's centre; the site moves it
//   by 21 ms at most, and an HJD is geocentric by definition), barycentric
//   by barycentricJulianDate at the site.  From HJD or BJD_TDB the UTC
//   moment is iterated (the corrections change by 9 s a day at most, three
//   steps leave under a microsecond).
std::optional<double> onScale(double jd, TimeScale from, TimeScale to, const TimingPlace& place);

}  // namespace nocta::oc
