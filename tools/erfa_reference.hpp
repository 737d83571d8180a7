// The reference Sun and Moon from ERFA, in the frames the state table uses.
//
// Every state-table record is expressed in the mean equator and equinox of
// its own epoch; the reference directions are rotated into the frame of the
// record a computation starts from, so that engine and reference are
// compared in one fixed frame.
#pragma once

#include <array>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_ephemeris.hpp"

namespace nocta::tools {

using Matrix3 = std::array<Vec3, 3>;

// ΔT = TT − UT in seconds: the polynomials of Espenak and Meeus (2006) for
// 1986–2005, 2005–2050 and 2050–2150.
double deltaTSeconds(ReducedJD ut);

// GCRS → mean equator and equinox of the TT instant of ut (IAU 2006
// precession with frame bias).
Matrix3 meanOfDateFrame(ReducedJD ut);

Vec3 rotate(const Matrix3& m, const Vec3& v);

// The Earth relative to the Sun and the Moon relative to the Earth at the TT
// instant of ut, in GCRS axes, AU and AU per Julian year.
struct ReferenceState {
    Vec3 earthPosition, earthVelocity;  // heliocentric
    Vec3 moonPosition, moonVelocity;    // geocentric
};
ReferenceState referenceState(ReducedJD ut);

// Geocentric unit vectors of the Sun and the Moon at ut, in the given frame.
struct Directions {
    Vec3 sun, moon;
};
Directions referenceDirections(ReducedJD ut, const Matrix3& frame);

// Right ascension (hours, 0..24) and declination (degrees) of a direction.
EquatorialDirection raDecOf(const Vec3& direction);

// The unit vector of a right ascension (hours) and declination (degrees).
Vec3 directionOf(double raHours, double decDegrees);

// The angle between two vectors of any length, degrees (eraSepp).
double separationDegrees(const Vec3& a, const Vec3& b);

// The Moon's illuminated fraction at ut from ERFA's geometric Moon and Sun,
// (1 + cos i) / 2 with i the phase angle at the Moon between the Sun and the
// Earth; an angle, so the same in every frame.
double referenceIlluminatedFraction(ReducedJD ut);

}  // namespace nocta::tools
