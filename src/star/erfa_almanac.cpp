#include "star/erfa_almanac.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "star/erfa_moment.hpp"

namespace nocta {

namespace {

// The mean synodic month, days: the first steps of the iteration only.
constexpr double kSynodicMonthDays = 29.530589;
// The elongation taken for 0, radians: 0.03 s of the Moon's motion.
constexpr double kEnough = 1e-8;

// The Moon's apparent ecliptic longitude less the Sun's, radians in
// (-pi, pi], at a two-part TT (taken for TDB: 2 ms do not count here).
double elongation(double tt1, double tt2) {
    double moon[2][3];
    eraMoon98(tt1, tt2, moon);
    // The Sun seen from the Earth when its light left it: the heliocentric
    // Earth one light time earlier, reversed.
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(tt1, tt2, heliocentric, barycentric);
    const double lightTime = eraPm(heliocentric[0]) * ERFA_AULT / ERFA_DAYSEC;
    eraEpv00(tt1, tt2 - lightTime, heliocentric, barycentric);
    double sun[3];
    eraSxp(-1.0, heliocentric[0], sun);

    double toEcliptic[3][3], moonEcliptic[3], sunEcliptic[3];
    eraEcm06(tt1, tt2, toEcliptic);
    eraRxp(toEcliptic, moon[0], moonEcliptic);
    eraRxp(toEcliptic, sun, sunEcliptic);
    return eraAnpm(std::atan2(moonEcliptic[1], moonEcliptic[0]) - std::atan2(sunEcliptic[1], sunEcliptic[0]));
}

}  // namespace

std::optional<double> greenwichMeanSiderealHours(ReducedJD utc) {
    const std::optional<ErfaMoment> m = erfaMoment(utc);
    if (!m) return std::nullopt;
    return eraGmst06(m->utc1, m->utc2, m->tt1, m->tt2) * ERFA_DR2D / 15.0;
}

std::optional<double> moonAgeDays(ReducedJD utc) {
    const std::optional<ErfaMoment> m = erfaMoment(utc);
    if (!m) return std::nullopt;
    const double rate = ERFA_D2PI / kSynodicMonthDays;  // radians a day
    // First the age the elongation gives at the mean rate (0 to 2 pi: the
    // new Moon before), one step more at that rate, then secant steps.
    double age = eraAnp(elongation(m->tt1, m->tt2)) / rate;
    double elong = elongation(m->tt1, m->tt2 - age);
    double before = age, elongBefore = elong;
    age += elong / rate;
    for (int step = 0; step < 20; ++step) {
        elong = elongation(m->tt1, m->tt2 - age);
        if (std::fabs(elong) < kEnough || elong == elongBefore) break;
        const double next = age - elong * (age - before) / (elong - elongBefore);
        before = age;
        elongBefore = elong;
        age = next;
    }
    return age;
}

}  // namespace nocta
