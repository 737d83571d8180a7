// Times, sidereal time, the light-time correction and short texts.
#pragma once

#include <array>
#include <string>

#include "calendar/julian_date.hpp"

namespace nocta {

struct Sexagesimal {
    int whole;       // carries the sign of x (lost when -1 < x < 0)
    int minutes;     // never negative
    double seconds;  // never negative
};
// Hours or degrees into whole, minutes and seconds.
Sexagesimal splitSexagesimal(double x);

// Greenwich mean sidereal time at 0h UT of jd, hours, 0 <= value < 24.
double siderealTimeAtZeroUT(ReducedJD jd);

// Light time from the Earth to the projection of v (AU, equatorial) on the
// direction of a star at dec (radians), ra (hours), in days; added to a
// geocentric ReducedJD it gives the heliocentric one.
double heliocentricCorrection(double dec, double ra, const std::array<double, 3>& v);

// Work-text positions 9 - extra .. 10 of the nine-digit form of value, cut or
// blank-padded to 4 characters: extra 2 gives "1999", extra 0 gives "07  ".
std::string digitsText(int value, int extra);

// Upper-case ASCII letters of the name turned to lower case.
void lowerCaseName(std::string& name);

}  // namespace nocta
