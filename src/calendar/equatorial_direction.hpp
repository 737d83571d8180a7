// A direction on the sky in an equatorial frame, as right ascension and
// declination.
#pragma once

namespace nocta {

// Which frame, and the range of the right ascension, are the producer's to
// say (the Moon's parabola may carry it past 24 h).
struct EquatorialDirection {
    double ra = 0;   // right ascension, hours
    double dec = 0;  // declination, degrees
};

}  // namespace nocta
