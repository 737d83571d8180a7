// The precession angle polynomials of preces.dat.
#pragma once

#include <array>

#include "platform/data_dir.hpp"

namespace nocta {

// Line i of preces.dat: angle_i(T) = a T + b T² + c T³ in degrees, T in
// Julian centuries from J2000.0.  Rows in file order: ζ, z, θ.
struct PrecessionCoefficients {
    struct Polynomial {
        double a = 0, b = 0, c = 0;
    };
    std::array<Polynomial, 3> angle{};
};

// Reads preces.dat of the data directory from its first line.
//
// Given:
//   data  the data directory (the name is found whatever its case)
// Returned:
//   the nine coefficients, degrees per century^1,2,3
// Notes:
//   Each of the first three lines is one list-directed read of three reals;
//   words after them on a line are remarks.  A missing file, a missing
//   value, one that is not a number, a number more on a line than is read
//   (a decimal comma) and a coefficient larger than any precession's (the
//   first beyond 2 degrees per century, the second 0.01, the third 0.001) is a FatalError naming the file and the line.
PrecessionCoefficients readPrecessionCoefficients(const DataDir& data);

}  // namespace nocta
