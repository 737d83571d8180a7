/*
 * Gives reference directions of the Sun and the Moon from a UT day by way of ERFA. The day is
 * carried to TT with deltaTSeconds, referenceState evaluates the Earth and Moon series there, and
 * referenceDirections reverses the Earth's heliocentric vector to get the geocentric Sun. The
 * frame comes from the caller, so directions of many days can share the axes of one epoch. The
 * functions keep no state between calls.
 */
#include "erfa_reference.hpp"

#include <erfa.h>

#include <cmath>

namespace nocta::tools {

namespace {

const double kDaysPerYear = 365.25;

// Julian year of a ReducedJD in UT (close enough for ΔT).
double decimalYear(ReducedJD ut) { return 2000.0 + (ut - 51544.5) / 365.2425; }

// The length must not be zero, because the division would then give NaN or infinite components.
Vec3 unit(const Vec3& v) {
    double r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / r, v[1] / r, v[2] / r};
}

}  // namespace

double deltaTSeconds(ReducedJD ut) {
    double y = decimalYear(ut);
    if (y < 2005.0) {
        double t = y - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050.0) {
        double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    // Centuries from 1820. At y = 2050, u is 2.3 and the sum is -20 + 169.28 - 56.28 = 93.0 s,
    // which meets the value of the branch above at its end.
    double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
}

Matrix3 meanOfDateFrame(ReducedJD ut) {
    double r[3][3];
    // ERFA takes the date in two parts, and 2400000.0 is the offset that a ReducedJD leaves out.
    eraPmat06(2400000.0, ut + deltaTSeconds(ut) / 86400.0, r);
    Matrix3 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = r[i][j];
    return m;
}

Vec3 rotate(const Matrix3& m, const Vec3& v) {
    Vec3 out{};
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

ReferenceState referenceState(ReducedJD ut) {
    double tt = ut + deltaTSeconds(ut) / 86400.0;
    double pvh[2][3], pvb[2][3], pvm[2][3];
    eraEpv00(2400000.0, tt, pvh, pvb);  // TDB taken as TT: they differ by under 2 ms
    eraMoon98(2400000.0, tt, pvm);
    ReferenceState s;
    for (int c = 0; c < 3; ++c) {
        s.earthPosition[c] = pvh[0][c];
        // ERFA gives velocities per day, while ReferenceState holds them per Julian year.
        s.earthVelocity[c] = pvh[1][c] * kDaysPerYear;
        s.moonPosition[c] = pvm[0][c];
        s.moonVelocity[c] = pvm[1][c] * kDaysPerYear;
    }
    return s;
}

Directions referenceDirections(ReducedJD ut, const Matrix3& frame) {
    ReferenceState s = referenceState(ut);
    Vec3 sun{-s.earthPosition[0], -s.earthPosition[1], -s.earthPosition[2]};
    return {unit(rotate(frame, sun)), unit(rotate(frame, s.moonPosition))};
}

EquatorialDirection raDecOf(const Vec3& d) {
    double ra = std::atan2(d[1], d[0]) * 12.0 / M_PI;
    // atan2 covers -12 to 12 hours, so a direction of (0, -1, 0) comes out as -6 and becomes 18.
    if (ra < 0) ra += 24.0;
    double dec = std::atan2(d[2], std::sqrt(d[0] * d[0] + d[1] * d[1])) * 180.0 / M_PI;
    return {ra, dec};
}

Vec3 directionOf(double raHours, double decDegrees) {
    double a = raHours * M_PI / 12.0, d = decDegrees * M_PI / 180.0;
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

double separationDegrees(const Vec3& a, const Vec3& b) {
    double pa[3] = {a[0], a[1], a[2]}, pb[3] = {b[0], b[1], b[2]};
    return eraSepp(pa, pb) * 180.0 / M_PI;
}

double referenceIlluminatedFraction(ReducedJD ut) {
    const ReferenceState s = referenceState(ut);
    double moonToSun[3], moonToEarth[3];
    for (int k = 0; k < 3; ++k) {
        // Moon to Sun is Earth to Sun minus Earth to Moon, and Earth to Sun is the reversed
        // heliocentric Earth.
        moonToSun[k] = -s.earthPosition[k] - s.moonPosition[k];
        moonToEarth[k] = -s.moonPosition[k];
    }
    return (1 + std::cos(eraSepp(moonToSun, moonToEarth))) / 2;
}

}  // namespace nocta::tools
