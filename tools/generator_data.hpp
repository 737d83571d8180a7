// The constants and precession coefficients of the installation data.
#pragma once

#include <string>

#include "ephemeris/day_ephemeris.hpp"

namespace nocta::tools {

// Records of out.dat: epochs 47098.5 + 100·(n − 1) up to 3 March 2101.
inline constexpr int kStateRecords = 415;

// ini.con: G from the Gaussian constant (4·G²·m1 = k² in AU³ per Julian
// year²), the masses in solar masses and H = 0.1 day in Julian years, each
// with 17 significant digits.
std::string constantsText();
// The constants as the engine reads them back from that text.
EphemerisConstants parsedConstants();

// preces.dat: IAU 1976 ζ, z, θ as a·T + b·T² + c·T³ degrees, T in Julian
// centuries from J2000.0.
std::string precessionText();

// A value with 17 significant digits, in fixed-point notation.
std::string seventeenDigits(double v);

}  // namespace nocta::tools
