// Heliocentric corrections of a moment from the Earth–Moon barycentre.
#pragma once

#include "ephemeris/day_ephemeris.hpp"

namespace nocta {

struct HeliocentricTerms {
    double lightTime;  // days; heliocentric JD = geocentric JD + lightTime
    double velocity;   // km/s: the barycentre's velocity towards the star
};

// The light-time and velocity corrections for a star at one moment.
//
// Given:
//   ra          right ascension of the star, hours
//   dec         declination of the star, radians
//   f           fraction of the UT day of the moment, 0 <= f < 1
//   positions   barycentre position at 0h UT of the day and one day later, AU
//   velocities  barycentre velocity at the same two instants, AU per year
// Returned:
//   both corrections, interpolated linearly in f
// Notes:
//   The vectors and the star must be in the same equatorial frame.
HeliocentricTerms heliocentricTerms(double ra, double dec, double f, const TwoColumns& positions,
                                    const TwoColumns& velocities);

}  // namespace nocta
