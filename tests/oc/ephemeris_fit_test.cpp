// The O - C computations: the fits against numpy, cycles and their
// ambiguity, the clipping of outliers, the period's change, and moments
// carried between time scales.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "oc/ephemeris_fit.hpp"
#include "oc/oc_analysis.hpp"
#include "oc/time_scales.hpp"

namespace nocta::oc {
namespace {

// Printed by /usr/bin/python3 tools/reference/oc_fit.py: synthetic minima
// (cycle, full JD, sigma in days) and numpy's weighted polyfit of them.
const FitPoint kMinima[] = {
    {-984.0, 2451324.45429967, 0.00067481},
    {-907.0, 2451416.48878040, 0.00201462},
    {-839.0, 2451497.76654885, 0.00071115},
    {-757.0, 2451595.77597493, 0.00012758},
    {-428.0, 2451989.01412914, 0.00022553},
    {-298.5, 2452143.79997548, 0.00065848},
    {-268.0, 2452180.25496195, 0.00209487},
    {324.0, 2452887.84290807, 0.00137001},
    {346.5, 2452914.73577716, 0.00053503},
    {483.0, 2453077.88586940, 0.00087368},
    {566.5, 2453177.69171408, 0.00093866},
    {713.5, 2453353.39291851, 0.00012096},
    {935.5, 2453618.73812319, 0.00134396},
    {989.5, 2453683.28281176, 0.00042859},
    {1115.0, 2453833.28657598, 0.00172425},
    {1345.0, 2454108.19430955, 0.00069266},
    {1465.5, 2454252.22183667, 0.00066081},
    {1536.0, 2454336.48654300, 0.00114226},
    {1876.0, 2454742.87534458, 0.00161571},
    {2215.0, 2455148.06672168, 0.00200162},
    {2234.5, 2455171.37189411, 0.00179479},
    {2310.0, 2455261.61258877, 0.00219101},
    {2351.5, 2455311.21715054, 0.00210785},
    {2520.5, 2455513.21464491, 0.00053353},
    {2651.0, 2455669.19526142, 0.00134677},
    {2803.0, 2455850.87287638, 0.00030971},
    {2823.0, 2455874.77576391, 0.00211867},
    {2929.5, 2456002.07069660, 0.00193708},
    {2933.5, 2456006.85434888, 0.00151350},
    {2966.0, 2456045.70121534, 0.00161785},
};
struct Expected {
    double referenceCycle, t0, t0Sigma, period, periodSigma, covariance, epochAtZero, epochAtZeroSigma, quadratic,
        quadraticSigma, chiSquare;
};
const Expected kLinear{270.0, 2452823.2993237721, 1.173180e-04, 1.195251709651, 1.127787e-07, 3.178418e-15, 2452500.5813621664, 1.211982e-04, 0.0, 0.0, 73.80705334};
const Expected kQuadratic{270.0, 2452823.2989217201, 9.737821e-05, 1.195251375673, 8.863388e-08, 3.219822e-12, 2452500.5810773680, 8.904616e-05, 3.714638e-10, 5.751024e-11, 28.99877373};

void expectFit(const EphemerisFit& f, const Expected& e) {
    EXPECT_EQ(f.referenceCycle, e.referenceCycle);
    EXPECT_NEAR(f.t0, e.t0, 1e-9);
    EXPECT_NEAR(f.period, e.period, 1e-12);
    EXPECT_NEAR(f.epochAtZero, e.epochAtZero, 1e-9);
    // numpy's errors and covariance to the 7 digits printed.
    EXPECT_NEAR(f.t0Sigma / e.t0Sigma, 1.0, 1e-6);
    EXPECT_NEAR(f.periodSigma / e.periodSigma, 1.0, 1e-6);
    EXPECT_NEAR(f.covariance / e.covariance, 1.0, 1e-5);
    EXPECT_NEAR(f.epochAtZeroSigma / e.epochAtZeroSigma, 1.0, 1e-6);
    // The residuals are differences of dates of 2.45e6 days: a millionth.
    EXPECT_NEAR(f.chiSquare / e.chiSquare, 1.0, 1e-6);
    if (e.quadratic != 0.0) {
        ASSERT_TRUE(f.quadratic);
        EXPECT_NEAR(*f.quadratic / e.quadratic, 1.0, 1e-6);
        EXPECT_NEAR(*f.quadraticSigma / e.quadraticSigma, 1.0, 1e-6);
    } else {
        EXPECT_FALSE(f.quadratic);
    }
}

TEST(EphemerisFit, LinearAndQuadraticAgainstNumpy) {
    const std::vector<FitPoint> points(std::begin(kMinima), std::end(kMinima));
    const std::optional<EphemerisFit> linear = fitEphemeris(points, false);
    ASSERT_TRUE(linear);
    expectFit(*linear, kLinear);
    // At the weighted centre the epoch and the period are nearly uncorrelated.
    EXPECT_LT(std::fabs(linear->correlation), 0.1);
    const std::optional<EphemerisFit> quadratic = fitEphemeris(points, true);
    ASSERT_TRUE(quadratic);
    expectFit(*quadratic, kQuadratic);
    EXPECT_EQ(quadratic->points, 30);
    EXPECT_EQ(quadratic->parameters, 3);
}

TEST(EphemerisFit, TooFewMinimaOrCyclesAndTheirErrors) {
    const std::vector<FitPoint> one = {{10.0, 2460000.0, 1e-4}};
    EXPECT_FALSE(fitEphemeris(one, false));
    const std::vector<FitPoint> sameCycle = {{10.0, 2460000.0, 1e-4}, {10.0, 2460000.0001, 1e-4}};
    EXPECT_FALSE(fitEphemeris(sameCycle, false));
    const std::vector<FitPoint> two = {{10.0, 2460000.0, 1e-4}, {20.0, 2460010.0, 1e-4}};
    const std::optional<EphemerisFit> exact = fitEphemeris(two, false);
    ASSERT_TRUE(exact);
    EXPECT_NEAR(exact->period, 1.0, 1e-12);
    // As many minima as parameters: the formal errors, sqrt(2)/10 of a sigma
    // for the period.
    EXPECT_NEAR(exact->periodSigma, 1e-4 * std::sqrt(2.0) / 10.0, 1e-12);
    EXPECT_FALSE(fitEphemeris(two, true));
    const std::vector<FitPoint> zeroError = {{10.0, 2460000.0, 0.0}, {20.0, 2460010.0, 1e-4}};
    EXPECT_FALSE(fitEphemeris(zeroError, false));
}

TEST(EphemerisFit, PeriodChangeInSecondsAYear) {
    EphemerisFit f;
    f.period = 2.0;
    f.quadratic = 1e-10;
    f.quadraticSigma = 1e-11;
    const std::optional<PeriodChange> c = periodChange(f);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->perCycle, 2e-10);
    // 2e-10 d a cycle of 2 d: 1e-10 d a day, 365.25 x 86400 x 1e-10 s a year.
    EXPECT_NEAR(c->secondsPerYear, 365.25 * 86400.0 * 1e-10, 1e-15);
    EXPECT_NEAR(c->secondsPerYearSigma, 365.25 * 86400.0 * 1e-11, 1e-16);
}

TEST(EphemerisFit, CyclesTypesAndAmbiguity) {
    const Elements e{2460000.0, 2.0, 0.5};
    const Elements eccentric{2460000.0, 2.0, 0.4};
    const struct {
        double time;
        std::optional<MinimumType> type;
        const Elements* elements;
        double cycle, phaseCycle, oMinusC;
        MinimumType found;
        bool ambiguous;
    } cases[] = {
        {2460020.001, MinimumType::primary, &e, 10.0, 10.0, 0.001, MinimumType::primary, false},
        {2460021.001, MinimumType::secondary, &e, 10.5, 10.5, 0.001, MinimumType::secondary, false},
        {2460021.001, std::nullopt, &e, 10.5, 10.5, 0.001, MinimumType::secondary, false},
        {2459979.999, std::nullopt, &e, -10.0, -10.0, -0.001, MinimumType::primary, false},
        // A primary timed at a secondary's place: a half period off.
        {2460021.0, MinimumType::primary, &e, 11.0, 11.0, -1.0, MinimumType::primary, true},
        {2460020.6, MinimumType::primary, &e, 10.0, 10.0, 0.6, MinimumType::primary, true},
        {2460020.4, MinimumType::primary, &e, 10.0, 10.0, 0.4, MinimumType::primary, false},
        // The secondary at phase 0.4: epoch number 10.5, at 10.4 periods.
        {2460020.8, MinimumType::secondary, &eccentric, 10.5, 10.4, 0.0, MinimumType::secondary, false},
        {2460020.8, std::nullopt, &eccentric, 10.5, 10.4, 0.0, MinimumType::secondary, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const std::optional<CycleAssignment> a = assignCycle(c.time, c.type, *c.elements);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->cycle, c.cycle);
        EXPECT_NEAR(a->phaseCycle, c.phaseCycle, 1e-12);
        EXPECT_NEAR(a->oMinusC, c.oMinusC, 1e-8);
        EXPECT_EQ(a->type, c.found);
        EXPECT_EQ(a->ambiguous, c.ambiguous);
    }
    EXPECT_FALSE(assignCycle(2460000.0, std::nullopt, Elements{2460000.0, 0.0, 0.5}));
}

// Minima on a known line with two far off: the clipping takes out the two,
// the line comes back exactly, and the analysis marks them.
TEST(EphemerisFit, ClippingRejectsTheOutliersOnly) {
    const Elements e{2460000.0, 1.5, 0.5};
    std::vector<OcInput> minima;
    for (int k = 0; k < 40; ++k) {
        const double cycle = k * 7.0;
        // +-20 s about the line, alternating: no outlier among them.
        const double noise = (k % 2 ? 20.0 : -20.0) / 86400.0;
        minima.push_back({e.epoch + 1e-3 + cycle * (e.period + 1e-6) + noise, MinimumType::primary, 20.0 / 86400.0});
    }
    minima[7].time += 600.0 / 86400.0;
    minima[30].time -= 900.0 / 86400.0;
    const OcAnalysis plain = analyseMinima(minima, e, false, false);
    ASSERT_TRUE(plain.linear);
    EXPECT_GT(plain.linear->reducedChiSquare(), 10.0);
    const OcAnalysis clipped = analyseMinima(minima, e, false, true);
    ASSERT_TRUE(clipped.linear);
    for (std::size_t i = 0; i < minima.size(); ++i)
        EXPECT_EQ(clipped.rows[i].status == OcStatus::clipped, i == 7 || i == 30) << i;
    EXPECT_EQ(clipped.taken, 38);
    // The fit of the 38 alone.
    std::vector<FitPoint> rest;
    for (std::size_t i = 0; i < minima.size(); ++i)
        if (i != 7 && i != 30) rest.push_back({i * 7.0, minima[i].time, minima[i].sigma});
    const std::optional<EphemerisFit> alone = fitEphemeris(rest, false);
    ASSERT_TRUE(alone);
    EXPECT_EQ(clipped.linear->period, alone->period);
    EXPECT_EQ(clipped.linear->t0, alone->t0);
    EXPECT_NEAR(clipped.linear->period, e.period + 1e-6, 5 * alone->periodSigma);
    EXPECT_LT(clipped.linear->reducedChiSquare(), 1.2);
    EXPECT_TRUE(clipped.linearIsBetter());
    // The rejected keep their residuals, about 10 and 15 minutes.
    EXPECT_NEAR(*clipped.rows[7].residual * 1440.0, 10.0, 0.5);
    EXPECT_NEAR(*clipped.rows[30].residual * 1440.0, -15.0, 0.5);
}

TEST(EphemerisFit, AmbiguousAndDuplicateMinimaStayOutOfTheFits) {
    const Elements e{2460000.0, 1.0, 0.5};
    const std::vector<OcInput> minima = {
        {2460010.0, MinimumType::primary, 1e-4},
        {2460010.000005, MinimumType::primary, 1e-4},  // the same timing again, 0.4 s later
        {2460020.0, MinimumType::primary, 1e-4},
        {2460030.3, MinimumType::primary, 1e-4},  // 0.3 period off
        {2460040.0, std::nullopt, 1e-4},
    };
    const OcAnalysis a = analyseMinima(minima, e, false, false);
    EXPECT_EQ(a.rows[1].status, OcStatus::duplicate);
    EXPECT_EQ(a.rows[1].duplicateOf, std::optional<std::size_t>(0));
    EXPECT_EQ(a.rows[3].status, OcStatus::ambiguous);
    EXPECT_EQ(a.taken, 3);
    ASSERT_TRUE(a.linear);
    EXPECT_NEAR(a.linear->period, 1.0, 1e-9);
    EXPECT_FALSE(a.rows[3].residual);
}

TEST(TimeScales, MomentsCarriedAndBack) {
    const TimingPlace place{2.81542, 69.63428, 49.5, 20.0};
    const double jd = 2461418.3491508;
    const std::optional<double> hjd = onScale(jd, TimeScale::jdUtc, TimeScale::hjdUtc, place);
    const std::optional<double> bjd = onScale(jd, TimeScale::jdUtc, TimeScale::bjdTdb, place);
    ASSERT_TRUE(hjd && bjd);
    // About a minute apart since 2017: TT - UTC and the barycentre off the Sun.
    EXPECT_GT((*bjd - *hjd) * 86400.0, 60.0);
    EXPECT_LT((*bjd - *hjd) * 86400.0, 78.0);
    for (const auto& [from, value] : {std::pair{TimeScale::hjdUtc, *hjd}, std::pair{TimeScale::bjdTdb, *bjd}}) {
        EXPECT_NEAR(*onScale(value, from, TimeScale::jdUtc, place), jd, 1e-6 / 86400.0);
        for (TimeScale to : {TimeScale::hjdUtc, TimeScale::bjdTdb})
            EXPECT_NEAR(*onScale(value, from, to, place), to == TimeScale::hjdUtc ? *hjd : *bjd, 1e-6 / 86400.0);
    }
    // The same scale at any date; a conversion only where it can be made.
    EXPECT_EQ(onScale(2420000.5, TimeScale::hjdUtc, TimeScale::hjdUtc, place), 2420000.5);
    EXPECT_TRUE(onScale(2420000.5, TimeScale::hjdUtc, TimeScale::jdUtc, place));
    EXPECT_FALSE(onScale(2420000.5, TimeScale::hjdUtc, TimeScale::bjdTdb, place));
    EXPECT_FALSE(onScale(2400000.5, TimeScale::hjdUtc, TimeScale::jdUtc, place));
    EXPECT_EQ(scaleNamed("BJD_TDB"), TimeScale::bjdTdb);
    EXPECT_EQ(scaleNamed("hjd_utc"), TimeScale::hjdUtc);
    EXPECT_FALSE(scaleNamed("tt"));
}

}  // namespace
}  // namespace nocta::oc
