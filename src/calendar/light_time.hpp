// The light-time correction of a star: the heliocentric less the
// geocentric time of a moment.
#pragma once

#include <array>

namespace nocta {

// Light time from the Earth to the projection of v (AU, equatorial) on the
// direction of a star at dec (radians), ra (hours), in days; added to a
// geocentric ReducedJD it gives the heliocentric one.
double heliocentricCorrection(double dec, double ra, const std::array<double, 3>& v);
// The same in two steps, for many dates of one star: its unit vector as the
// light time takes it, then the correction of each date (the same bits).
std::array<double, 3> lightTimeDirection(double dec, double ra);
double heliocentricCorrection(const std::array<double, 3>& direction, const std::array<double, 3>& v);

}  // namespace nocta
