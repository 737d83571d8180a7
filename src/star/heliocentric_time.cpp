#include "star/heliocentric_time.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "calendar/julian_date.hpp"
#include "star/erfa_moment.hpp"

namespace nocta {

namespace {

// TT - TAI, s: before 1960, where UTC has no leap seconds, the moment is
// taken as TAI.
constexpr double kTtMinusTai = 32.184;

// Seconds of a day, and kilometres of an AU.
constexpr double kSecondsPerDay = 86400.0, kKilometresPerAU = ERFA_DAU / 1000.0;

// The Sun's GM in AU^3/day^2: the Gaussian constant squared.
constexpr double kGaussianConstant = 0.01720209895, kSunGm = kGaussianConstant * kGaussianConstant;

// The Earth's place `days` after its state, AU.
void placeAfter(const EarthState& e, double days, double out[3]) {
    for (int i = 0; i < 3; ++i)
        out[i] = e.position[i] + e.velocity[i] * days - 0.5 * e.acceleration * e.position[i] * days * days;
}

// The component of a vector along a star's unit vector.
double along(const double v[3], const double star[3]) { return v[0] * star[0] + v[1] * star[1] + v[2] * star[2]; }

// The light time, days, of the Earth at `place` for a star at `star`.
double lightTime(const double place[3], const double star[3]) {
    return along(place, star) * ERFA_AULT / kSecondsPerDay;
}

}  // namespace

std::optional<EarthState> earthState(ReducedJD utc) {
    if (!std::isfinite(utc)) return std::nullopt;
    double tt1 = kJulianDateOffset, tt2 = utc + kTtMinusTai / kSecondsPerDay;
    if (const std::optional<ErfaMoment> m = erfaMoment(utc)) tt1 = m->tt1, tt2 = m->tt2;

    // TDB - TT, under 2 ms, moves the Earth by less than 60 m.
    double heliocentric[2][3], barycentric[2][3];
    if (eraEpv00(tt1, tt2, heliocentric, barycentric) < 0) return std::nullopt;
    EarthState e{utc, {}, {}, 0};
    for (int i = 0; i < 3; ++i) {
        e.position[i] = heliocentric[0][i];
        e.velocity[i] = heliocentric[1][i];
    }
    e.acceleration = kSunGm / std::pow(eraPm(e.position), 3);
    return e;
}

std::optional<HeliocentricTime> heliocentricTime(ReducedJD utc, double ra, double dec) {
    const std::optional<EarthState> e = earthState(utc);
    if (!e) return std::nullopt;
    double star[3];
    eraS2c(ra * 15.0 * ERFA_DD2R, dec * ERFA_DD2R, star);
    const double days = lightTime(e->position, star);
    const double velocity = along(e->velocity, star) * kKilometresPerAU / kSecondsPerDay;
    return HeliocentricTime{utc + days, days, velocity};
}

std::optional<ReducedJD> geocentricMoment(ReducedJD hjd, double ra, double dec, const EarthState& near) {
    if (!std::isfinite(hjd)) return std::nullopt;
    double star[3], place[3];
    eraS2c(ra * 15.0 * ERFA_DD2R, dec * ERFA_DD2R, star);
    ReducedJD utc = hjd;
    for (int step = 0; step < 3; ++step) {
        placeAfter(near, utc - near.utc, place);
        utc = hjd - lightTime(place, star);
    }
    return utc;
}

std::optional<ReducedJD> geocentricMoment(ReducedJD hjd, double ra, double dec) {
    const std::optional<EarthState> near = earthState(hjd);
    if (!near) return std::nullopt;
    return geocentricMoment(hjd, ra, dec, *near);
}

std::optional<ReducedJD> geocentricMinimum(const CatalogueEntry& star, double epochNumber, const EarthState& near) {
    return geocentricMoment(star.ephemeris.minimumTime(epochNumber), star.rightAscension,
                            star.declinationDegrees, near);
}

}  // namespace nocta
