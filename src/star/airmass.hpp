// Airmass of a star from its height above the horizon.
#pragma once

#include <optional>

namespace nocta {

// Given:
//   height  geometric altitude of the star, radians
// Returned:
//   the airmass, or nothing when the star is not above the horizon
// Notes:
//   the standard airmass polynomial in sec z − 1 (z the zenith distance), with
//   the coefficients as stored: the linear one is 0.0018161, where the published form
//   has 0.0018167.  Below 6.27° altitude, where the polynomial meets it and
//   under which the polynomial falls short and then turns back (its top is
//   13.38 at 2.9°), Kasten & Young's (1989) formula
//   1 / (sin h + 0.50572 (h° + 6.07995)^−1.6364), valid to the horizon
//   (37.92 there), with h the height as given.
std::optional<double> airmass(double height);

}  // namespace nocta
