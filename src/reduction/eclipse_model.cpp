/*
 * Fits the eclipse model to a light curve for its time of minimum and that time's error.
 * fitEclipseModel takes start values from halfDepth, runs a weighted least-squares fit, then
 * refits curves rebuilt from resampled residuals for a second error estimate. The fits and the
 * sampled curve all go through modelAt, which takes D and Gamma as logarithms, so its callers
 * convert them on the way in and out.
 */
#include "eclipse_model.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "reduction/least_squares.hpp"
#include "reduction/half_depth.hpp"
#include "reduction/sample_statistics.hpp"

namespace nocta::reduction {

namespace {

// Parameters of the fit: A, B, T0 (days from the origin), ln D, ln Gamma[, C].
double modelAt(std::span<const double> p, double tau, std::span<double> gradient) {
    const double a = p[0], b = p[1], t0 = p[2], d = std::exp(p[3]), gamma = std::exp(p[4]);
    const double c = p.size() > 5 ? p[5] : 0;
    const double x = (tau - t0) / d;
    // cosh and sinh from one exponential, u^Gamma from log u (which the
    // gradient needs too): the fits evaluate this some ten times per point.
    const double ex = std::exp(std::min(std::abs(x), 700.0)), cosh = (ex + 1 / ex) / 2;
    // The cap of 700 keeps ex finite far from the eclipse, since exp overflows near 710; e then
    // becomes 0 and e * sinh in the gradient is 0 instead of zero times infinity.
    const double e = std::exp(1 - cosh);
    const double u = 1 - e;
    // At the centre x is 0, so u is 0 and has no logarithm; up is set to 0 there and the model
    // gives a + b.
    const double logU = u > 0 ? std::log(u) : 0;
    const double up = u > 0 ? std::exp(gamma * logU) : 0;
    const double g = 1 - up;
    if (!gradient.empty()) {
        // dg/dx = -Gamma u^(Gamma - 1) du/dx, du/dx = e sinh x.
        const double sinh = std::copysign((ex - 1 / ex) / 2, x);
        const double dgdx = u > 0 ? -gamma * up / u * e * sinh : 0;
        // In the order of p. Slots 3 and 4 are slopes by the logarithms: dx / d ln D is -x, and
        // the slope by Gamma is multiplied by Gamma.
        gradient[0] = 1;
        gradient[1] = g;
        gradient[2] = -b * dgdx / d - c;
        gradient[3] = -b * dgdx * x;
        gradient[4] = u > 0 ? -b * up * logU * gamma : 0;
        if (p.size() > 5) gradient[5] = tau - t0;
    }
    return a + b * g + c * (tau - t0);
}

}  // namespace

double eclipseModelValue(const ModelParameters& p, double t) {
    // d and gamma must be above 0, as their logarithms are taken.
    const double q[6] = {p.a, p.b, p.t0, std::log(p.d), std::log(p.gamma), p.c};
    return modelAt(q, t, {});
}

TimingOutcome fitEclipseModel(const LightCurve& curve, const ModelOptions& options, ModelParameters* fitted) {
    const std::size_t n = curve.t.size();
    const std::size_t np = options.trend ? 6 : 5;
    if (n < np + 3) return timingProblem("too few points for the model fit (" + std::to_string(np + 3) + " or more)");
    // Times from the middle of the curve, so that small steps of T0 stay exact.
    const double origin = curve.t[n / 2];
    std::vector<double> tau(n), weight(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) tau[i] = curve.t[i] - origin;
    if (!curve.error.empty())
        for (std::size_t i = 0; i < n; ++i) weight[i] = 1 / (curve.error[i] * curve.error[i]);

    // First guesses: the level of the outer points, the extreme point, the
    // half width at half depth.
    const HalfDepth h = halfDepth(curve);
    const std::size_t deepest = h.deepest;
    // For magnitudes h.level has the opposite sign to the curve's values, so it is turned back
    // before the depth is taken from it.
    const double level = curve.magnitudes ? -h.level : h.level;
    const double depth = curve.value[deepest] - level;
    const double first = tau[h.first], last = tau[h.last];
    // The span divided by n is a floor, so that the logarithm below stays finite when first and
    // last coincide.
    const double halfWidth = std::max((last - first) / 2, (tau.back() - tau.front()) / static_cast<double>(n));
    // ln Gamma starts at 0, so Gamma is 1. In that shape half depth falls where cosh x = 1 + ln 2,
    // at x of about 1.12, which puts D near the half width / 1.1.
    std::vector<double> start = {level, depth, options.t0 ? *options.t0 - origin : tau[deepest],
                                 std::log(halfWidth / 1.1), 0.0};
    if (options.trend) start.push_back(0.0);

    PointModel model = [&tau](std::span<const double> p, std::size_t i, std::span<double> g) {
        return modelAt(p, tau[i], g);
    };
    std::optional<Fit> fit = nonlinearFit(curve.value, weight, start, model);
    if (!fit || fit->p[2] < tau.front() || fit->p[2] > tau.back())
        return timingProblem("the model fit found no minimum inside the points");

    MinimumTiming out;
    out.t0 = origin + fit->p[2];
    out.nPoints = static_cast<int>(n);
    out.sigmaCovariance = fit->scaledSigma(2, n);
    std::vector<double> best(n);
    double ss = 0;
    for (std::size_t i = 0; i < n; ++i) {
        best[i] = modelAt(fit->p, tau[i], {});
        out.residualT.push_back(curve.t[i]);
        out.residuals.push_back(curve.value[i] - best[i]);
        ss += out.residuals.back() * out.residuals.back();
    }
    out.rms = std::sqrt(ss / static_cast<double>(n));
    const std::size_t samples = 400;
    for (std::size_t k = 0; k < samples; ++k) {
        double x = tau.front() + (tau.back() - tau.front()) * static_cast<double>(k) / (samples - 1);
        out.curveT.push_back(origin + x);
        out.curveValue.push_back(modelAt(fit->p, x, {}));
    }

    if (options.bootstrap > 0) {
        std::vector<double> scaled(n);
        // The residual in units of its point's error: 0.02 at an error of 0.01 is 2, which becomes
        // 0.06 when drawn for a point with an error of 0.03.
        for (std::size_t i = 0; i < n; ++i) scaled[i] = out.residuals[i] * std::sqrt(weight[i]);
        const std::size_t samples = static_cast<std::size_t>(options.bootstrap);
        // NaN marks a refit that failed. Each refit writes its own slot, so separate slices can
        // run side by side without sharing one.
        std::vector<double> t0s(samples, std::numeric_limits<double>::quiet_NaN());
        auto work = [&](std::size_t begin, std::size_t end) {
            std::vector<double> y(n);
            for (std::size_t b = begin; b < end; ++b) {
                std::seed_seq seeds{options.seed, static_cast<std::uint64_t>(b)};
                std::mt19937_64 random(seeds);
                std::uniform_int_distribution<std::size_t> pick(0, n - 1);
                for (std::size_t i = 0; i < n; ++i) y[i] = best[i] + scaled[pick(random)] / std::sqrt(weight[i]);
                // Gauss-Newton from the fit, the whole fit where it does not settle.
                if (std::optional<std::vector<double>> p = gaussNewtonRefit(y, weight, *fit, model)) t0s[b] = (*p)[2];
                else if (std::optional<Fit> again = nonlinearFit(y, weight, fit->p, model, 1e-9)) t0s[b] = again->p[2];
            }
        };
        if (options.sideBySide) options.sideBySide(samples, work);
        else work(0, samples);
        std::vector<double> times;
        for (double v : t0s)
            if (std::isfinite(v)) times.push_back(v);
        const std::size_t failed = samples - times.size();
        if (times.size() >= 2) out.sigmaBootstrap = standardDeviation(times);
        // Warns above 5%: of 1000 refits, 51 failures warn and 50 do not.
        if (failed * 20 > samples)
            out.warnings.push_back(std::to_string(failed) + " of " + std::to_string(samples) + " bootstrap fits failed");
    }
    out.sigma = std::max(*out.sigmaCovariance, out.sigmaBootstrap.value_or(0));
    if (out.sigmaBootstrap &&
        (*out.sigmaBootstrap > 2 * *out.sigmaCovariance || *out.sigmaCovariance > 2 * *out.sigmaBootstrap))
        out.warnings.push_back("bootstrap and covariance errors disagree by more than 2x");
    // Filled after a successful fit; the earlier returns leave it as it was.
    if (fitted) {
        fitted->a = fit->p[0];
        fitted->b = fit->p[1];
        fitted->t0 = out.t0;
        fitted->d = std::exp(fit->p[3]);
        fitted->gamma = std::exp(fit->p[4]);
        fitted->c = options.trend ? fit->p[5] : 0;
    }
    return {out, ""};
}

}  // namespace nocta::reduction
