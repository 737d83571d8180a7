// The methods on curves whose time of minimum is known: analytic dips and
// the synthetic eclipses of tools/synthetic_eclipse.py (T0 in their first
// comment line), their symmetry, the bootstrap's repeatability and the
// curves that cannot be timed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "reduction/eclipse_model.hpp"
#include "reduction/eclipse_segments.hpp"
#include "reduction/kwee_van_woerden.hpp"
#include "reduction/light_curve_file.hpp"
#include "reduction/polynomial_minimum.hpp"

namespace nocta::reduction {
namespace {

struct Synthetic {
    LightCurve curve;
    double truth;
};

Synthetic synthetic(const std::string& name) {
    const std::string path = std::string(NOCTA_TEST_FIXTURES) + "/" + name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const double truth = std::stod(s.substr(s.find("T0 = ") + 5));
    LightCurveFile f = readLightCurve(s, path, {});
    return {{f.t, f.value, f.error, f.magnitudes.value_or(true)}, truth};
}

// A Gaussian dip of depth 0.3 and width w, sampled every `step` from t0 - span
// to t0 + span with the grid starting at an offset.
LightCurve dip(double t0, double step, double span, double offset, double w = 0.02) {
    LightCurve c;
    c.magnitudes = false;
    for (double t = t0 - span + offset; t < t0 + span; t += step) {
        c.t.push_back(t);
        c.value.push_back(1 - 0.3 * std::exp(-0.5 * std::pow((t - t0) / w, 2)));
    }
    return c;
}

TEST(TimingMethods, EachFindsTheKnownMinimumWithinItsError) {
    for (const char* name : {"flux_60s.csv", "mag_120s_one_sided.csv", "flux_uneven.csv", "flux_red_noise.csv",
                             "mag_low_noise.csv"}) {
        const Synthetic s = synthetic(name);
        ModelOptions m;
        m.bootstrap = 200;
        const TimingOutcome results[] = {kweeVanWoerden(s.curve), fitEclipseModel(s.curve, m),
                                         polynomialMinimum(s.curve, {4, true}), polynomialMinimum(s.curve, {4, false})};
        for (const TimingOutcome& r : results) {
            ASSERT_TRUE(r.timing) << name << ": " << r.problem;
            EXPECT_LT(std::abs(r.timing->t0 - s.truth), 4 * r.timing->sigma) << name;
            // Errors of a few seconds, not of hours or of nothing.
            EXPECT_GT(r.timing->sigma, 1e-6) << name;
            EXPECT_LT(r.timing->sigma, 3e-4) << name;
        }
    }
}

TEST(TimingMethods, KweeVanWoerdenOnANoiselessDipAndItsMirrorImage) {
    // T0 anywhere between two points: recovered to a small share of a step.
    for (double offset : {0.0, 0.00013, 0.00031, 0.00050}) {
        const LightCurve c = dip(2460000.5, 0.0007, 0.06, offset);
        KvwFolds folds;
        TimingOutcome r = kweeVanWoerden(c, {}, &folds);
        ASSERT_TRUE(r.timing) << r.problem;
        EXPECT_NEAR(r.timing->t0, 2460000.5, 0.0007 / 50) << offset;
        EXPECT_EQ(folds.sums.size(), 5u);
        // Mirrored in time, the same minimum mirrored.
        LightCurve m;
        m.magnitudes = false;
        for (std::size_t i = c.t.size(); i-- > 0;) {
            m.t.push_back(2 * 2460000.0 - c.t[i]);
            m.value.push_back(c.value[i]);
        }
        TimingOutcome rm = kweeVanWoerden(m);
        ASSERT_TRUE(rm.timing);
        EXPECT_NEAR(rm.timing->t0, 2 * 2460000.0 - r.timing->t0, 1e-9);
    }
    // With three folds (the 1956 method) and the trial at the middle point.
    KvwOptions three;
    three.folds = 3;
    three.trialAtMiddle = true;
    TimingOutcome r3 = kweeVanWoerden(dip(2460000.5, 0.0007, 0.06, 0.0002), three);
    ASSERT_TRUE(r3.timing);
    EXPECT_NEAR(r3.timing->t0, 2460000.5, 0.0007 / 20);
}

TEST(TimingMethods, TheNoiseGivenSetsDeegsError) {
    // sigma = sigma_f sqrt(2 / A): proportional to the noise given.
    const LightCurve c = dip(2460000.5, 0.0007, 0.06, 0.0001);
    KvwOptions a, b;
    a.noise = 0.001;
    b.noise = 0.004;
    TimingOutcome ra = kweeVanWoerden(c, a), rb = kweeVanWoerden(c, b);
    ASSERT_TRUE(ra.timing && rb.timing);
    EXPECT_NEAR(rb.timing->sigma / ra.timing->sigma, 4, 1e-12);
    EXPECT_EQ(ra.timing->t0, rb.timing->t0);
}

TEST(TimingMethods, TheNoiseFromThePointsIsTheNoiseTheyHave) {
    // The synthetic curve's noise is 0.002 (flux).
    const Synthetic s = synthetic("flux_60s.csv");
    KvwOptions points;
    points.noiseFromPoints = true;
    KvwFolds folds;
    ASSERT_TRUE(kweeVanWoerden(s.curve, points, &folds).timing);
    EXPECT_NEAR(folds.noise, 0.002, 0.0003);
}

TEST(TimingMethods, TheTrialMovesOffALowPointFarFromTheMiddle) {
    // A flat-bottomed eclipse (smooth box, 0.04 d wide) whose lowest point is
    // near the start of its bottom: the folds about that point see one
    // branch only, the minimum is still the middle.
    LightCurve c;
    c.magnitudes = false;
    for (int i = 0; i < 200; ++i) {
        const double t = 2460000.5 + (i - 100) * 0.001 + 0.0003;
        const double x = (t - 2460000.5) / 0.02;
        c.t.push_back(t);
        c.value.push_back(1 - 0.4 / (1 + std::pow(std::abs(x), 8)));
    }
    c.value[85] -= 0.01;
    TimingOutcome r = kweeVanWoerden(c);
    ASSERT_TRUE(r.timing) << r.problem;
    EXPECT_NEAR(r.timing->t0, 2460000.5, 0.0002);
}

TEST(TimingMethods, TheBootstrapRepeatsWithItsSeedOnAnyNumberOfSlices) {
    const Synthetic s = synthetic("flux_60s.csv");
    ModelOptions one;
    one.bootstrap = 60;
    ModelOptions sliced = one;
    sliced.sideBySide = [](std::size_t n, const std::function<void(std::size_t, std::size_t)>& work) {
        work(0, n / 3);
        work(n / 3, n / 2);
        work(n / 2, n);
    };
    ModelOptions other = one;
    other.seed = 2;
    TimingOutcome a = fitEclipseModel(s.curve, one), b = fitEclipseModel(s.curve, sliced),
                  c = fitEclipseModel(s.curve, other);
    ASSERT_TRUE(a.timing && b.timing && c.timing);
    EXPECT_EQ(*a.timing->sigmaBootstrap, *b.timing->sigmaBootstrap);
    EXPECT_NE(*a.timing->sigmaBootstrap, *c.timing->sigmaBootstrap);
    // Bootstrap and covariance tell the same error of white noise.
    EXPECT_NEAR(*a.timing->sigmaBootstrap / *a.timing->sigmaCovariance, 1, 0.35);
}

TEST(TimingMethods, CurvesThatCannotBeTimed) {
    LightCurve flat;
    flat.magnitudes = false;
    for (int i = 0; i < 50; ++i) {
        flat.t.push_back(2460000 + i * 0.001);
        flat.value.push_back(1 + 0.001 * std::sin(i * 2.1));
    }
    LightCurve ramp = flat;
    for (int i = 0; i < 50; ++i) ramp.value[static_cast<std::size_t>(i)] = 1 - 0.01 * i;
    LightCurve few = dip(2460000.5, 0.01, 0.04, 0.003);
    EXPECT_EQ(eclipseProblem(flat), "the curve is flat: no eclipse stands out of its noise");
    EXPECT_EQ(eclipseProblem(ramp), "no minimum inside the window: the lowest point is at its end");
    EXPECT_EQ(eclipseProblem(few), "too few points: 8, fewer than 10");
    EXPECT_FALSE(eclipseProblem(dip(2460000.5, 0.001, 0.06, 0.0003)));
    // A minimum two points from the start leaves too few pairs to fold.
    LightCurve early = dip(2460000.5, 0.001, 0.06, 0.0003);
    early.t.erase(early.t.begin(), early.t.begin() + 57);
    early.value.erase(early.value.begin(), early.value.begin() + 57);
    EXPECT_EQ(kweeVanWoerden(early).problem,
              "the minimum lies at an edge of the curve: too few points on one side to fold");
    EXPECT_EQ(polynomialMinimum(dip(2460000.5, 0.001, 0.06, 0.0003), {3, true}).problem,
              "a symmetric polynomial has an even degree");
}

TEST(TimingMethods, EclipsesAreSplitAtGapsAndFoundAroundPredictions) {
    std::vector<double> t;
    for (int i = 0; i < 100; ++i) t.push_back(2460000.3 + i * 0.001);
    for (int i = 0; i < 80; ++i) t.push_back(2460001.3 + i * 0.001);
    std::vector<Segment> g = segmentsAtGaps(t);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].last, 100u);
    EXPECT_EQ(g[1].first, 100u);
    EXPECT_EQ(g[1].last, 180u);
    Segment a = segmentAround(t, 2460000.35, 0.0105);
    EXPECT_EQ(a.first, 40u);
    EXPECT_EQ(a.last, 61u);
}

TEST(TimingMethods, CoverageInHalfDurationsAndItsWarnings) {
    const LightCurve c = dip(2460000.5, 0.001, 0.06, 0.0);
    std::vector<std::string> warnings;
    Coverage whole = coverage(c, 2460000.5, 0.03, warnings);
    EXPECT_NEAR(whole.before, 2.0, 1e-6);
    EXPECT_NEAR(whole.after, 2.0, 0.04);
    EXPECT_TRUE(warnings.empty());
    LightCurve half = c;
    half.t.resize(70);
    half.value.resize(70);
    Coverage oneSided = coverage(half, 2460000.5, 0.03, warnings);
    EXPECT_NEAR(oneSided.after, 0.3, 0.04);
    EXPECT_EQ(warnings, std::vector<std::string>{"coverage one-sided"});
    // Two points past the minimum.
    half.t.resize(63);
    half.value.resize(63);
    warnings.clear();
    coverage(half, 2460000.5, 0.03, warnings);
    EXPECT_EQ(warnings, (std::vector<std::string>{"coverage one-sided", "fewer than 5 points on the ascending branch",
                                                  "minimum at a window edge"}));
}

}  // namespace
}  // namespace nocta::reduction
