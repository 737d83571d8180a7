// States of the Sun, the Earth and the Moon for the state table, fitted to the
// engine's own dynamics.
//
// A state straight from ERFA does not serve the engine: a Moon velocity from a
// series is not consistent with three-body dynamics to the 1e-5 that a year of
// integration needs, and the Moon drifts by thousands of arcseconds.  So the
// twelve free numbers of a record (the Earth's heliocentric and the Moon's
// geocentric position and velocity; the Sun follows from the barycentre) are
// chosen by Gauss–Newton least squares so that the engine's trajectory from
// the record, with its own Runge–Kutta step and constants, matches ERFA's
// geocentric Sun and Moon directions at 0h UT of every day of the span.
#pragma once

#include <array>
#include <vector>

#include "erfa_reference.hpp"

namespace nocta::tools {

// Earth heliocentric position, velocity; Moon geocentric position, velocity.
using FreeNumbers = std::array<double, 12>;

// The barycentric state of the engine from the free numbers.
EphemerisState stateFromFree(const FreeNumbers& p, const EphemerisConstants& k);
// The free numbers of an ERFA state rotated into a frame.
FreeNumbers freeFromReference(const ReferenceState& s, const Matrix3& frame);

// Days of a fit after the record's epoch: [epoch, epoch + kFitSpanDays].
inline constexpr int kFitSpanDays = 470;
inline constexpr int kFitIterations = 6;
// Shifts along the Moon's path tried for a year's start record: ±kPathShifts
// steps of kPathShiftAU.
inline constexpr int kPathShifts = 8;
inline constexpr double kPathShiftAU = 2.5e-9;
inline constexpr double kSpanLimitArcsec = 15.0;

// The reference directions of each day of the span, in the epoch's frame.
std::vector<Directions> referenceSpan(ReducedJD epoch, int days);

// The engine's geocentric directions at 0h UT of each day from a state.
std::vector<Directions> engineSpan(const EphemerisState& start, const EphemerisConstants& k, int days);

struct FitResult {
    EphemerisState state;
    double sunRms = 0, sunMax = 0, moonRms = 0, moonMax = 0;  // arcseconds over the span
};

// The fitted state of the record whose epoch is given.  When the record is
// the one the year file of startsYear begins from (0: none), the fit is
// followed by a choice among states shifted along the Moon's path by a few
// 1e-9 AU (at most 2e-8 AU, 1.6"): the daily rounding of the saved state turns each of
// them into a different year file, and the one closest to ERFA is kept.
FitResult fitRecord(ReducedJD epoch, const EphemerisConstants& k, int startsYear = 0);

// The year whose file starts from record n (1988..2100), or 0.
int yearStartingFrom(int record);

// The largest errors of a year file built from a state, as dayEphemeris and
// the saved state's rounding build it (arcseconds, against ERFA in the frame
// of the start record).
struct YearErrors {
    double sunMax = 0, moonMax = 0;
};
std::vector<DayRecord> yearRecords(const EphemerisState& start, const EphemerisConstants& k, int year);
YearErrors yearFileErrors(const std::vector<DayRecord>& records, int year, const Matrix3& frame);

// The plain ERFA state of the record, unfitted.
EphemerisState unfittedRecord(ReducedJD epoch, const EphemerisConstants& k);

// Angle between two unit vectors, arcseconds.
double separationArcsec(const Vec3& a, const Vec3& b);

}  // namespace nocta::tools
