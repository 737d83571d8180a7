// Where a star stands at the moment of an observation, and its heliocentric
// reduction.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_ephemeris.hpp"
#include "star/heliocentric_terms.hpp"

namespace nocta {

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
//   minimumEpoch  heliocentric ReducedJD of a primary minimum
//   period        days (0: no ephemeris)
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
StarAtMoment starAtMoment(double ra, double dec, ReducedJD minimumEpoch, double period, ReducedJD jd, double f,
                          double lst, double latitudeRadians, const DayEphemeris& day);

}  // namespace nocta
