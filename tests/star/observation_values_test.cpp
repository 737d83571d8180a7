// The values of the report beyond precession: cycle number, airmass, local
// sidereal time, and the star's place at the moment.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "star/airmass.hpp"
#include "star/cycle_number.hpp"
#include "star/star_at_moment.hpp"

namespace nocta {
namespace {

const double pi = std::numbers::pi;
const double deg = pi / 180.0;

TEST(CycleNumber, IsTheLastPrimaryMinimumAtOrBeforeTheMoment) {
    struct Case {
        double moment, epoch, period;
        long long cycle;
    } cases[] = {
        {52510.0, 52500.0, 3.0, 3},      // 3.33 periods after
        {52509.0, 52500.0, 3.0, 3},      // exactly at minimum 3
        {52500.0, 52500.0, 3.0, 0},      // at the epoch
        {52499.4, 52500.0, 3.0, -1},     // 0.2 periods before: cycle -1, not 0
        {52494.0, 52500.0, 3.0, -2},     // exactly at minimum -2
        {50000.3, 55528.105, 2.867326, -1928},  // Algol, years before its epoch
    };
    for (auto c : cases) EXPECT_EQ(cycleNumber(c.moment, c.epoch, c.period), c.cycle) << c.moment;
    EXPECT_FALSE(cycleNumber(52510.0, 0.0, 0.0).has_value());
}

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
        StarAtMoment s = starAtMoment(c.ra, c.decDeg * deg, 52500.0, 3.0, 52510.0, 0.5, c.lst, latitude, day);
        EXPECT_NEAR(s.hourAngle, c.hourAngle, 1e-12) << c.ra;
        if (c.hourAngle != 3.0) {
            EXPECT_NEAR(s.height / deg, c.heightDeg, 1e-9) << c.ra;
        }
        EXPECT_EQ(s.airmass.has_value(), s.height > 0) << c.ra;
        EXPECT_EQ(s.heliocentricJD, 52510.0);
        EXPECT_EQ(s.cycle, 3);
    }
    // A star at the zenith: the sine of the height must not pass 1.
    StarAtMoment zenith = starAtMoment(7.0, latitude, 52500.0, 0.0, 52510.0, 0.0, 7.0, latitude, day);
    EXPECT_FALSE(std::isnan(zenith.height));
    EXPECT_NEAR(*zenith.airmass, 1.0, 1e-9);
    EXPECT_FALSE(zenith.cycle.has_value());
}

TEST(StarAtMoment, TakesTheLightTimeFromTheBarycentreAtTheDayFraction) {
    DayEphemeris day{};
    // One AU towards the star at 0h, none a day later: half at noon.
    day.embPosition = {{{1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}};
    StarAtMoment s = starAtMoment(0.0, 0.0, 52500.0, 1.0, 52510.0, 0.5, 12.0, 0.0, day);
    EXPECT_NEAR(s.heliocentric.lightTime, 0.5 * 0.0057754600420594215, 1e-15);
    EXPECT_DOUBLE_EQ(s.heliocentricJD, 52510.0 + s.heliocentric.lightTime);
}

}  // namespace
}  // namespace nocta
