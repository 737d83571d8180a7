// Where a star stands at the moment of an observation, and its heliocentric
// reduction.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"
#include "catalogue/linear_ephemeris.hpp"
#include "ephemeris/day_ephemeris.hpp"
#include "star/heliocentric_terms.hpp"

namespace nocta {

// A star's hour angle, height and airmass at a moment at the site.
struct StarInSky {
    double hourAngle;               // hours, 0 <= value < 24
    double height;                  // radians
    std::optional<double> airmass;  // none at or below the horizon
};

// Given:
//   ra, dec   star of date: right ascension hours, declination radians
//   lst       local sidereal time of the moment, hours
//   latitudeRadians  site latitude, radians
// Returned:
//   the hour angle (west of the meridian), the geometric height and the airmass
StarInSky starInSky(double ra, double dec, double lst, double latitudeRadians);

struct StarAtMoment {
    HeliocentricTerms heliocentric;
    ReducedJD heliocentricJD;        // jd + light time
    std::optional<long long> cycle;  // last primary minimum at or before it; none without a period
    double hourAngle;                // hours, 0 <= value < 24
    double height;                   // radians
    std::optional<double> airmass;   // none at or below the horizon
};

// Given:
//   ra, dec       star of date: right ascension hours, declination radians
//   ephemeris     the star's, heliocentric (no cycle without a period)
//   jd            the moment, ReducedJD (UT)
//   f             fraction of the UT day of jd
//   lst           local sidereal time of jd, hours
//   latitudeRadians      site latitude, radians
//   day           the ephemeris whose central instant is 0h UT of jd's date
// Returned:
//   the corrections, cycle, hour angle, height and airmass
// Notes:
//   The barycentre vectors of day must be in the equator of date of the
//   star (the state table holds each record in the equator of its epoch).
StarAtMoment starAtMoment(double ra, double dec, const LinearEphemeris& ephemeris, ReducedJD jd, double f,
                          double lst, double latitudeRadians, const DayEphemeris& day);

}  // namespace nocta
