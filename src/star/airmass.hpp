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
//   has 0.0018167.  Below about 2.9° altitude, where the polynomial passes
//   its top (13.38) and then falls to negative values, the secant itself
//   is returned, which grows without bound towards the horizon.
std::optional<double> airmass(double height);

}  // namespace nocta
