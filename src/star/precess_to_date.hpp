// Precession of a catalogue position from J2000.0 to the equinox of date.
#pragma once

#include "calendar/equatorial_direction.hpp"
#include "calendar/julian_date.hpp"
#include "platform/data_dir.hpp"
#include "star/precession_coefficients.hpp"

namespace nocta {

// The position of a star for the mean equator and equinox of jd.
//
// Given:
//   k     precession angle polynomials (ζ, z, θ; degrees)
//   mean  right ascension (hours) and declination (degrees), J2000.0
//   jd    the moment, ReducedJD
// Returned:
//   right ascension (hours, 0..24) and declination (degrees) of date
// Notes:
//   The rotation is Rz(−z) · Ry(θ) · Rz(−ζ) applied to the unit vector of
//   the star.  At the pole of date, where no right ascension is defined,
//   the catalogue right ascension is kept.
EquatorialDirection precessToDate(const PrecessionCoefficients& k, EquatorialDirection mean, ReducedJD jd);

// As above, with the coefficients read afresh from preces.dat of the data
// directory (a FatalError when the file is missing or damaged).
EquatorialDirection precessToDate(const DataDir& data, EquatorialDirection mean, ReducedJD jd);

}  // namespace nocta
