// The values of the report beyond precession: cycle number, airmass, local
// sidereal time, and the star's place at the moment.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calendar/time_texts.hpp"
#include "star/airmass.hpp"
#include "star/local_sidereal_time.hpp"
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
    // Below about 2.9° the polynomial turns back (it is 13.38 at its top and
    // negative under 1.7°); from there on the airmass is the secant itself,
    // and it keeps growing down to the horizon.
    double previous = 0;
    for (double h : {10.0, 5.0, 3.0, 2.9, 2.8, 2.0, 1.0, 0.5, 0.1, 0.01}) {
        double x = *airmass(h * deg);
        EXPECT_GT(x, previous) << h;
        previous = x;
    }
    EXPECT_NEAR(*airmass(1.0 * deg), 1.0 / std::sin(1.0 * deg), 1e-9);
    EXPECT_NEAR(*airmass(0.01 * deg), 5729.578, 1e-3);
    EXPECT_FALSE(airmass(0.0).has_value());
    EXPECT_FALSE(airmass(-5.0 * deg).has_value());
}

TEST(LocalSiderealTime, StaysInOneDayOnBothSidesOfGreenwich) {
    // 1 January 2000, 0h UT: Greenwich 6.6647 h.
    EXPECT_NEAR(localSiderealTime(51544.5, 0.0, 0.0), 6.6647, 2e-4);
    // 15° west is one hour earlier.
    EXPECT_NEAR(localSiderealTime(51544.5, 0.0, 15.0), 5.6647, 2e-4);
    // Far east late in the day the sum passes 48 h: still within 0..24, and
    // one sidereal day after 0h UT is UT 23.934 h.
    for (double ut : {0.0, 12.0, 23.9})
        for (double west : {-179.0, -20.0, 0.0, 100.0, 179.0}) {
            ReducedJD jd = 51560.5 + ut / 24.0;
            double lst = localSiderealTime(jd, ut, west);
            EXPECT_GE(lst, 0.0);
            EXPECT_LT(lst, 24.0);
            double expected = siderealTimeAtZeroUT(jd) - west / 15.0 + ut;
            EXPECT_NEAR(std::remainder(lst - expected, 24.0), 0.0, 1e-9);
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
