// The values of the report beyond precession: cycle number, airmass, local
// sidereal time, and the star's place at the moment.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "star/airmass.hpp"
#include "star/star_at_moment.hpp"

namespace nocta {
namespace {

const double pi = std::numbers::pi;
const double deg = pi / 180.0;

TEST(Airmass, FollowsThePolynomialWithTheStoredCoefficients) {
    struct Case {
        double heightDeg, airmass;
    } cases[] = {
        {90.0, 1.0},
        // sec z = 2: 2 − 0.002875 − 0.0008083 − 0.0018161
        {30.0, 1.9945006},
        // sec z = 1/sin 10° = 5.7587705: u = 4.7587705
        {10.0, 5.7587705 - 0.002875 * 22.6459 - 0.0008083 * 107.7668 - 0.0018161 * 4.7587705},
    };
    for (auto c : cases) {
        auto x = airmass(c.heightDeg * deg);
        ASSERT_TRUE(x.has_value()) << c.heightDeg;
        EXPECT_NEAR(*x, c.airmass, 2e-6) << c.heightDeg;
    }
    EXPECT_FALSE(airmass(0.0).has_value());
    EXPECT_FALSE(airmass(-5.0 * deg).has_value());
}

// Near the horizon the polynomial falls short and turns back (13.38 at its
// top near 2.9°, negative under 1.7°); Kasten & Young's formula,
// 1 / (sin h + 0.50572 (h + 6.07995)^-1.6364), takes over where the two
// meet, so the airmass grows without a step down to the horizon.
TEST(Airmass, NearTheHorizonFollowsKastenAndYoung) {
    auto kastenYoung = [](double h) { return 1.0 / (std::sin(h * deg) + 0.50572 * std::pow(h + 6.07995, -1.6364)); };
    struct Case {
        double heightDeg, airmass, tolerance;
    } cases[] = {
        {2.0 + 39.0 / 60 + 35.0 / 3600, 16.40, 0.005},  // 13.28 by the polynomial, 21.55 by the secant
        {0.0001, 37.92, 0.005},                          // Kasten & Young's value at the horizon
        {1.0, kastenYoung(1.0), 1e-9},
        {5.0, kastenYoung(5.0), 1e-9},
    };
    for (auto c : cases) EXPECT_NEAR(*airmass(c.heightDeg * deg), c.airmass, c.tolerance) << c.heightDeg;
    // Growing towards the horizon, with no step anywhere: neighbouring
    // heights 0.001° apart never differ by more than the slope allows.
    double previous = *airmass(12.0 * deg);
    for (double h = 11.999; h > 0.0005; h -= 0.001) {
        const double x = *airmass(h * deg);
        EXPECT_GT(x, previous) << h;
        EXPECT_LT(x - previous, 0.02) << h;
        previous = x;
    }
}

TEST(StarAtMoment, GivesHourAngleHeightAndAirmass) {
    DayEphemeris day{};  // no barycentre: no correction, HJD = JD
    const double latitude = 49.5 * deg;
    struct Case {
        double ra, decDeg, lst;
        double hourAngle, heightDeg;
    } cases[] = {
        {5.0, 30.0, 5.0, 0.0, 70.5},     // on the meridian: 90° − φ + δ
        {22.0, 10.0, 1.0, 3.0, 0.0},     // ha = lst − ra + 24
        {3.0, 89.9, 15.0, 12.0, 49.4},   // lower culmination: φ − (90° − δ)
        {5.0, -60.0, 5.0, 0.0, -19.5},   // never rises
    };
    for (auto c : cases) {
        StarAtMoment s = starAtMoment(c.ra, c.decDeg * deg, {52500.0, 3.0}, 52510.0, 0.5, c.lst, latitude, day);
        EXPECT_NEAR(s.hourAngle, c.hourAngle, 1e-12) << c.ra;
        if (c.hourAngle != 3.0) {
            EXPECT_NEAR(s.height / deg, c.heightDeg, 1e-9) << c.ra;
        }
        EXPECT_EQ(s.airmass.has_value(), s.height > 0) << c.ra;
        EXPECT_EQ(s.heliocentricJD, 52510.0);
        EXPECT_EQ(s.cycle, 3);
    }
    // A star at the zenith: the sine of the height must not pass 1.
    StarAtMoment zenith = starAtMoment(7.0, latitude, {52500.0, 0.0}, 52510.0, 0.0, 7.0, latitude, day);
    EXPECT_FALSE(std::isnan(zenith.height));
    EXPECT_NEAR(*zenith.airmass, 1.0, 1e-9);
    EXPECT_FALSE(zenith.cycle.has_value());
}

TEST(StarAtMoment, TakesTheLightTimeFromTheBarycentreAtTheDayFraction) {
    DayEphemeris day{};
    // One AU towards the star at 0h, none a day later: half at noon.
    day.embPosition = {{{1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}};
    StarAtMoment s = starAtMoment(0.0, 0.0, {52500.0, 1.0}, 52510.0, 0.5, 12.0, 0.0, day);
    EXPECT_NEAR(s.heliocentric.lightTime, 0.5 * 0.0057754600420594215, 1e-15);
    EXPECT_DOUBLE_EQ(s.heliocentricJD, 52510.0 + s.heliocentric.lightTime);
}

}  // namespace
}  // namespace nocta
