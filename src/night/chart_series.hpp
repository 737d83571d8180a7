// The series a night chart is drawn from, one row per star of a group.
#pragma once

#include <array>
#include <optional>

#include "ephemeris/night_window.hpp"
#include "catalogue/catalogue.hpp"

namespace nocta {

// Minima of the seven stars of a group: slot 0 the last primary minimum at or
// before S, slots 1..10 the secondaries and primaries after it, in turn, that fall
// strictly inside the window (odd: secondary, even: primary); hours of UT
// after 0h UT of the date.  A star without an ephemeris has all slots empty.
inline constexpr int kMinimaSlots = 11;
using ChartMinima = std::array<std::array<std::optional<double>, kMinimaSlots>, kCatalogueGroupSize>;

// Altitude of each star of the group at steps 1..N (element j - 1), radians.
using AltitudeSeries = std::array<std::array<double, kMaxWindowSteps>, kCatalogueGroupSize>;

}  // namespace nocta
