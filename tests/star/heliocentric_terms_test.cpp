// The heliocentric light-time and velocity corrections: one astronomical
// unit against the published light time and velocity, the interpolation over
// the day, and the Earth–Moon barycentre of ERFA projected on the star.
#include "star/heliocentric_terms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <erfa.h>
#include <erfam.h>

namespace nocta {
namespace {

const double pi = std::numbers::pi;

// Published: the light time for one astronomical unit, 499.004784 s
// (IAU 2012: au = 149 597 870 700 m, c = 299 792 458 m/s), and one
// astronomical unit per Julian year, 4.74047 km/s.  The stored factors are
// these to four and five figures (499.0 s, 4.7404 km/s): within 2e-5 of
// them, which is 0.01 s of light time per AU.
constexpr double kLightSecondsPerAU = 499.004784;
constexpr double kKmPerSecondPerAUPerYear = 4.74047;
constexpr double kStoredPrecision = 2e-5;

TEST(HeliocentricTerms, OneAUAlongTheStarIsItsLightTimeAndVelocity) {
    // A star at 0h on the equator looks along x, one at 6h along y, one at
    // the pole along z.
    struct Case {
        double ra, dec;
        Vec3 along;
    } cases[] = {{0.0, 0.0, {1.0, 0.0, 0.0}}, {6.0, 0.0, {0.0, 1.0, 0.0}}, {0.0, pi / 2, {0.0, 0.0, 1.0}}};
    for (const Case& c : cases) {
        TwoColumns p{{c.along, c.along}};
        HeliocentricTerms t = heliocentricTerms(c.ra, c.dec, 0.3, p, p);
        EXPECT_NEAR(t.lightTime * 86400.0, kLightSecondsPerAU, kStoredPrecision * kLightSecondsPerAU) << c.ra;
        EXPECT_NEAR(t.velocity, kKmPerSecondPerAUPerYear, kStoredPrecision * kKmPerSecondPerAUPerYear) << c.ra;
    }
    // Two AU away from the star: twice the light time, the other way.
    TwoColumns away{{{-2.0, 0.0, 0.0}, {-2.0, 0.0, 0.0}}};
    EXPECT_NEAR(heliocentricTerms(0.0, 0.0, 0.0, away, away).lightTime * 86400.0, -2 * kLightSecondsPerAU,
                2 * kStoredPrecision * kLightSecondsPerAU);
}

TEST(HeliocentricTerms, AreLinearInTheFractionOfTheDay) {
    TwoColumns p{{{0.3, -0.8, -0.4}, {0.32, -0.79, -0.39}}};
    TwoColumns u{{{5.3, 1.9, 0.8}, {5.2, 2.0, 0.86}}};
    const double ra = 7.25, dec = 0.35;
    HeliocentricTerms t0 = heliocentricTerms(ra, dec, 0.0, p, u);
    HeliocentricTerms t1 = heliocentricTerms(ra, dec, 1.0, p, u);
    // f = 0 is the first instant exactly, f = 1 the second.
    TwoColumns p1{{p[1], p[1]}}, u1{{u[1], u[1]}};
    EXPECT_EQ(t1.lightTime, heliocentricTerms(ra, dec, 0.0, p1, u1).lightTime);
    for (double f : {0.1, 0.5, 0.75, 0.999}) {
        HeliocentricTerms t = heliocentricTerms(ra, dec, f, p, u);
        EXPECT_NEAR(t.lightTime, (1 - f) * t0.lightTime + f * t1.lightTime, 1e-16) << f;
        EXPECT_NEAR(t.velocity, (1 - f) * t0.velocity + f * t1.velocity, 1e-13) << f;
    }
}

// The Earth–Moon barycentre relative to the Sun from ERFA (GCRS axes), in AU
// and AU per Julian year; ReducedJD taken as the TT date (the few seconds of
// ΔT move the Earth by a few milliseconds of light time).
struct Barycentre {
    Vec3 p, v;
};
Barycentre erfaBarycentre(ReducedJD jd) {
    double pvh[2][3], pvb[2][3], moon[2][3];
    eraEpv00(2400000.0, jd, pvh, pvb);
    eraMoon98(2400000.0, jd, moon);
    const double moonShare = 1.0 / (1.0 + 81.30056);  // Moon mass / (Earth + Moon)
    Barycentre b;
    for (std::size_t c = 0; c < 3; ++c) {
        b.p[c] = pvh[0][c] + moonShare * moon[0][c];
        b.v[c] = (pvh[1][c] + moonShare * moon[1][c]) * ERFA_DJY;
    }
    return b;
}

TEST(HeliocentricTerms, AgreeWithTheErfaBarycentreWithinASecond) {
    struct Star {
        double ra, dec;  // hours, degrees
    } stars[] = {{0.98, 60.7}, {3.14, 40.95}, {7.5, -10.0}, {13.4, 20.5}, {18.9, 33.4}, {22.2, -45.0}};
    const ReducedJD days[] = {47161.5, 50900.5, 52309.5, 58000.5, 70250.5, 88066.5};
    for (auto s : stars)
        for (ReducedJD day : days)
            for (double f : {0.0, 0.27, 0.9}) {
                Barycentre b0 = erfaBarycentre(day), b1 = erfaBarycentre(day + 1.0), bt = erfaBarycentre(day + f);
                double dec = s.dec * pi / 180.0;
                HeliocentricTerms t = heliocentricTerms(s.ra, dec, f, {b0.p, b1.p}, {b0.v, b1.v});
                double dir[3];
                eraS2c(s.ra * pi / 12.0, dec, dir);
                double lightSeconds = eraPdp(bt.p.data(), dir) * ERFA_AULT;
                double kmPerSecond = eraPdp(bt.v.data(), dir) * ERFA_DAU / 1e3 / (ERFA_DJY * ERFA_DAYSEC);
                EXPECT_NEAR(t.lightTime * ERFA_DAYSEC, lightSeconds, 1.0) << s.ra << " " << day << " " << f;
                EXPECT_NEAR(t.velocity, kmPerSecond, 0.05) << s.ra << " " << day << " " << f;
            }
}

}  // namespace
}  // namespace nocta
