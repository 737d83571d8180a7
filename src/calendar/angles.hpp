// Angles: radians, degrees and hours of arc.
//
// pi itself is std::numbers::pi (the double the arc cosine of -1 gives).
// Several computations turn radians into degrees or hours with a rounded or
// 32-bit factor of their own; each such factor is a different number and
// decides the last bits of what is computed with it, so each is kept here
// under its own name and used only where that is the factor.
#pragma once

#include <numbers>

namespace nocta {

// 180/pi and 12/pi as doubles, for the computations in full precision.
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double kHoursPerRadian = 12.0 / std::numbers::pi;

// 180/pi held in 32 bits (57.29578f, 57.295780181884766 widened): the day
// records' declinations and the catalogue's list reading are computed with it.
inline constexpr double kDegreesPerRadian32 = static_cast<double>(static_cast<float>(kDegreesPerRadian));

// 12/pi held in 32 bits (3.819718599319458 widened): the light time and the
// radial velocity towards a star.
inline constexpr double kHoursPerRadian32 = static_cast<double>(static_cast<float>(kHoursPerRadian));

// 12/pi written 3.819719 and held in 32 bits (3.8197190761566162 widened),
// one unit in the sixth decimal above kHoursPerRadian32: the right
// ascensions of the day records are computed with it.
inline constexpr double kHoursPerRadianRounded32 = static_cast<double>(3.819719f);

// 180/pi written 57.29578 as a double: the night chart's altitude scale.
inline constexpr double kDegreesPerRadianRounded = 57.29578;

// Hours of arc in radians in full precision, as h * pi / 12 (which is not
// h * (pi / 12) in the last bit).
inline constexpr double radiansFromHours(double hours) { return hours * std::numbers::pi / 12; }

// pi/12 written 0.2618: the hour angle in radians of a star's altitude in
// the middle of the night (observing runs) as a double, and held in 32 bits
// (0.26179999113082886 widened) for the night chart's altitude series.
inline constexpr double kRadiansPerHourRounded = 0.2618;
inline constexpr double kRadiansPerHourRounded32 = static_cast<double>(0.2618f);

}  // namespace nocta
