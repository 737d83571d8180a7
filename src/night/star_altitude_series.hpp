#pragma once

#include "calendar/julian_date.hpp"
#include "night/chart_series.hpp"

namespace nocta {

// starAltitudeSeries: the altitude of each star of a group at every step of
// the night window.
//
// Given:
//   reportJD       ReducedJD of 0h UT of the report date
//   longitudeWestDegrees  degrees, positive west
//   latitudeRadians       radians
//   group          rightAscension (hours) and declination (radians) per star
//   window         S and H; N = windowSteps(window) steps
// Returned:
//   AltitudeSeries, radians, element j - 1 for step j; columns past N are 0.
// Notes:
//   Every row is filled whether or not the star rises.  The hour angle is a
//   32-bit float from the factor 0.2618 per hour, as the chart was drawn
//   with; no refraction.
AltitudeSeries starAltitudeSeries(ReducedJD reportJD, double longitudeWestDegrees, double latitudeRadians,
                                  const CatalogueGroup& group, const NightWindow& window);

}  // namespace nocta
