#pragma once

#include <array>

#include "calendar/julian_date.hpp"
#include "night/chart_series.hpp"

namespace nocta {

// minimaInWindow: the primary and secondary minima of a group's stars that
// fall inside the night window.
//
// Given:
//   reportJD  ReducedJD of 0h UT of the report date
//   group     the stars: rightAscension (hours), declination (radians),
//             ephemeris (none without both an epoch and a period)
//   earth     the Earth's position of the report date, AU (day record 7-9)
//   window    S and H
// Returned:
//   ChartMinima, one row per star.
// Notes:
//   The light time only finds the phase at the window start; the times stay
//   geocentric, the phase running at the same rate in both scales.  At most
//   ten minima are kept: for periods under a quarter of a day (24-hour
//   window) the later minima of the window are not marked.  A star whose
//   count of periods since its epoch is too large for a phase (a period
//   of next to nothing, an epoch or an Earth far out) gets no minima.
//   Secondaries fall at the ephemeris's secondary phase.
ChartMinima minimaInWindow(ReducedJD reportJD, const CatalogueGroup& group, const std::array<double, 3>& earth,
                           const NightWindow& window);

}  // namespace nocta
