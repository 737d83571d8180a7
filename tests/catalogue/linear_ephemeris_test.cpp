#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/linear_ephemeris.hpp"

namespace nocta {
namespace {

TEST(LinearEphemeris, TheLastPrimaryIsTheCycleAtOrBeforeTheMoment) {
    struct Case {
        double moment, epoch, period, cycle;
    } cases[] = {
        {52510.0, 52500.0, 3.0, 3},             // 3.33 periods after
        {52509.0, 52500.0, 3.0, 3},             // exactly at minimum 3
        {52500.0, 52500.0, 3.0, 0},             // at the epoch
        {52499.4, 52500.0, 3.0, -1},            // 0.2 periods before: cycle -1, not 0
        {52494.0, 52500.0, 3.0, -2},            // exactly at minimum -2
        {50000.3, 55528.105, 2.867326, -1928},  // Algol, years before its epoch
    };
    for (const Case& c : cases) {
        const LinearEphemeris e{c.epoch, c.period};
        EXPECT_EQ(e.lastPrimaryCycle(c.moment), c.cycle) << c.moment;
        EXPECT_LE(e.primaryMinimum(c.cycle), c.moment);
        EXPECT_GT(e.primaryMinimum(c.cycle + 1), c.moment);
    }
}

TEST(LinearEphemeris, WhatItHasDecidesWhatItTells) {
    EXPECT_FALSE(LinearEphemeris{}.hasPeriod());
    EXPECT_FALSE(LinearEphemeris{}.cycles(52510.0));
    EXPECT_FALSE(LinearEphemeris{}.phase(52510.0));
    EXPECT_FALSE(LinearEphemeris{}.nearestMinimum(52510.0));
    // A period without an epoch: the tables count from ReducedJD 0, the
    // command line takes it as no ephemeris.
    const LinearEphemeris noEpoch{0, 2.81542};
    EXPECT_TRUE(noEpoch.hasPeriod());
    EXPECT_FALSE(noEpoch.complete());
    EXPECT_NEAR(*noEpoch.cycles(2.81542 * 20000.25), 20000.25, 1e-9);
    // A count of cycles that holds no fraction any more gives no phase.
    EXPECT_FALSE((LinearEphemeris{50000, 1e-16}.phase(50001.0)));
}

TEST(LinearEphemeris, PhasesCutByFloorAndByTruncationAgreeBeyondTheLastBit) {
    const LinearEphemeris e{52500.0, 0.7};
    for (double t : {52400.13, 52499.99, 52500.0, 52500.35, 52733.7}) {
        const double floorCut = *e.phase(t, PhaseCut::floor), truncated = *e.phase(t, PhaseCut::truncate);
        EXPECT_GE(floorCut, 0);
        EXPECT_LT(floorCut, 1);
        EXPECT_GE(truncated, 0);
        EXPECT_LT(truncated, 1);
        EXPECT_NEAR(floorCut, truncated, 1e-12) << t;
        const double expected = std::fmod(std::fmod((t - 52500.0) / 0.7, 1.0) + 1.0, 1.0);
        EXPECT_NEAR(floorCut, expected, 1e-9) << t;
    }
}

TEST(LinearEphemeris, SecondariesFallAtTheirPhase) {
    const double P = 1.9;
    // Circular: every half period, to the bit of m x P x 0.5.
    const LinearEphemeris circular{50000, P};
    for (double m = -5; m <= 10; m += 1) EXPECT_EQ(circular.halfPeriodOffset(m), m * P * 0.5) << m;
    EXPECT_EQ(circular.minimumTime(7.5), 50000 + P * 7.5);
    // Eccentric, secondary at phase 0.3: m = 1, 3 at 0.3 P and 1.3 P, m = -1
    // at 0.7 P before the primary.
    const LinearEphemeris eccentric{50000, P, 0.3};
    EXPECT_DOUBLE_EQ(eccentric.halfPeriodOffset(1), 0.3 * P);
    EXPECT_DOUBLE_EQ(eccentric.halfPeriodOffset(2), P);
    EXPECT_DOUBLE_EQ(eccentric.halfPeriodOffset(3), 1.3 * P);
    EXPECT_DOUBLE_EQ(eccentric.halfPeriodOffset(-1), -0.7 * P);
    EXPECT_DOUBLE_EQ(eccentric.minimumTime(7.5), 50000 + 7.3 * P);
    EXPECT_DOUBLE_EQ(eccentric.minimumTime(-2.5), 50000 - 2.7 * P);
    EXPECT_EQ(LinearEphemeris::kindOf(7.5), MinimumKind::secondary);
    EXPECT_EQ(LinearEphemeris::kindOf(-3), MinimumKind::primary);
}

TEST(LinearEphemeris, TheNearestMinimumIsPrimaryOrSecondaryWhicheverIsCloser) {
    struct Case {
        double secondaryPhase, phase;  // of the moment in cycle 12
        double epochNumber;
    } cases[] = {
        {0.5, 0.10, 12},   {0.5, 0.26, 12.5}, {0.5, 0.74, 12.5}, {0.5, 0.76, 13},
        {0.3, 0.10, 12},   {0.3, 0.16, 12.5}, {0.3, 0.64, 12.5}, {0.3, 0.66, 13},
        {0.8, 0.39, 12},   {0.8, 0.41, 12.5}, {0.8, 0.95, 13},
    };
    const double epoch = 50000, P = 2.5;
    for (const Case& c : cases) {
        const LinearEphemeris e{epoch, P, c.secondaryPhase};
        const double t = epoch + (12 + c.phase) * P;
        const EphemerisMinimum m = *e.nearestMinimum(t);
        EXPECT_EQ(m.epochNumber, c.epochNumber) << c.secondaryPhase << " " << c.phase;
        const double at = c.epochNumber == 12.5 ? 12 + c.secondaryPhase : c.epochNumber;
        EXPECT_NEAR(m.time, epoch + at * P, 1e-9);
        EXPECT_EQ(m.kind, c.epochNumber == 12.5 ? MinimumKind::secondary : MinimumKind::primary);
    }
    // Before the epoch as after it.
    EXPECT_EQ((LinearEphemeris{epoch, P}.nearestMinimum(epoch - 0.2 * P)->epochNumber), 0);
    EXPECT_EQ((LinearEphemeris{epoch, P}.nearestMinimum(epoch - 0.4 * P)->epochNumber), -0.5);
}

}  // namespace
}  // namespace nocta
