// The angle between two directions on the sky.
#pragma once

namespace nocta {

// angularSeparation: the great-circle angle between two directions.
//
// Given:
//   ra1, dec1  the first direction: right ascension in hours, declination
//              in degrees
//   ra2, dec2  the second, likewise
// Returned:
//   the angle between them, degrees, 0 to 180.
// Notes:
//   Vincenty's form (the arc tangent of the cross and dot products), which
//   keeps full precision for directions that nearly coincide or are nearly
//   opposite, where the arc cosine of the dot product loses it.  Right
//   ascensions beyond 24 hours (a Moon carried across 0h) are fine.
double angularSeparation(double ra1, double dec1, double ra2, double dec2);

}  // namespace nocta
