/*
 * Finds the time of minimum by cutting the curve to its deep part, rescaling time to u in -1..1
 * and fitting a polynomial to the values there. A free polynomial is solved first in either mode,
 * and Newton's method looks for its extremum u0. In free mode that is the answer; in symmetric
 * mode it only starts a nonlinear fit in which the centre is itself a parameter. Both branches
 * fill fittedAt, from which the shared end takes the residuals and their rms.
 */
#include "polynomial_minimum.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "reduction/least_squares.hpp"
#include "reduction/half_depth.hpp"

namespace nocta::reduction {

namespace {

// The deepest part of the eclipse: the points from the first to the last
// whose light is below halfway from the outer eighths' level to the lowest.
LightCurve deepestPart(const LightCurve& curve) {
    // Points between first and last stay in even if they rise above half depth, so the part is one
    // unbroken run in the curve's order. The test i < n stops an empty curve from being indexed.
    const HalfDepth h = halfDepth(curve);
    const std::size_t first = h.first, last = h.last, n = curve.t.size();
    LightCurve part;
    part.magnitudes = curve.magnitudes;
    for (std::size_t i = first; i <= last && i < n; ++i) {
        part.t.push_back(curve.t[i]);
        part.value.push_back(curve.value[i]);
        if (!curve.error.empty()) part.error.push_back(curve.error[i]);
    }
    return part;
}

}  // namespace

TimingOutcome polynomialMinimum(const LightCurve& whole, const PolynomialOptions& options) {
    const LightCurve curve = deepestPart(whole);
    const int degree = options.degree;
    if (degree < 2 || degree > 6) return timingProblem("the polynomial's degree must be 2 to 6");
    if (options.symmetric && degree % 2) return timingProblem("a symmetric polynomial has an even degree");
    const std::size_t n = curve.t.size();
    const std::size_t columns = static_cast<std::size_t>(degree) + 1;
    // Three points more than coefficients keep the divisor n - columns below at 3 or more, and
    // guarantee that front() and back() exist. Degree 4 has 5 coefficients and so needs 8 points.
    if (n < columns + 3) return timingProblem("too few points for a polynomial of degree " + std::to_string(degree));
    // Times from 10.0 to 10.2 give tm = 10.1 and h = 0.1, so 10.15 becomes u = 0.5. Powers of full
    // Julian dates would leave the design columns almost proportional to each other in double
    // precision.
    const double tm = (curve.t.front() + curve.t.back()) / 2, h = (curve.t.back() - curve.t.front()) / 2;
    if (!(h > 0)) return timingProblem("the points span no time");
    std::vector<double> u(n), weight(n, 1.0);
    for (std::size_t i = 0; i < n; ++i) u[i] = (curve.t[i] - tm) / h;
    if (!curve.error.empty())
        for (std::size_t i = 0; i < n; ++i) weight[i] = 1 / (curve.error[i] * curve.error[i]);
    std::vector<double> light = lightOf(curve);
    // The fits use the values as given, so an eclipse in magnitudes curves downwards and one in
    // flux upwards; sign * m'' > 0 marks a minimum of light in both.
    const double sign = curve.magnitudes ? -1 : 1;  // light = sign * value
    const std::size_t deepest = static_cast<std::size_t>(std::min_element(light.begin(), light.end()) - light.begin());

    // The free polynomial: its T0 is the symmetric fit's first guess too.
    std::vector<double> design(n * columns);
    for (std::size_t i = 0; i < n; ++i) {
        double p = 1;
        for (std::size_t k = 0; k < columns; ++k, p *= u[i]) design[i * columns + k] = p;
    }
    std::optional<Fit> free = linearFit(curve.value, weight, design, columns);
    if (!free) return timingProblem("the polynomial fit failed");
    // Order 0 gives the polynomial itself. For k = 4 and order 2 the factor f is 4 * 3 = 12, on
    // x^2. Starting k at order skips the terms that vanish and keeps the exponent from going
    // negative.
    auto derivative = [&](double x, int order) {
        double s = 0;
        for (std::size_t k = static_cast<std::size_t>(order); k < columns; ++k) {
            double f = 1;
            for (int j = 0; j < order; ++j) f *= static_cast<double>(k - static_cast<std::size_t>(j));
            s += f * free->p[k] * std::pow(x, static_cast<double>(k) - order);
        }
        return s;
    };
    double u0 = u[deepest];
    for (int it = 0; it < 50; ++it) {
        double d2 = derivative(u0, 2);
        if (d2 == 0) break;
        double stepU = derivative(u0, 1) / d2;
        u0 -= stepU;
        if (std::abs(stepU) < 1e-15) break;
    }
    // Newton's method settles on any root of m', a maximum of light included, and can leave the
    // fitted range, so place and curvature are both checked. A symmetric fit has to pass this too,
    // as it starts from u0.
    if (!std::isfinite(u0) || u0 < -1 || u0 > 1 || !(sign * derivative(u0, 2) > 0))
        return timingProblem("the polynomial has no minimum inside the points");

    MinimumTiming out;
    out.nPoints = static_cast<int>(n);
    std::vector<double> fittedAt(n);
    if (!options.symmetric) {
        // sigma^2 = g^T C g, g_k = dU0/dc_k.
        const double d2 = derivative(u0, 2);
        std::vector<double> g(columns, 0.0);
        // Comes from differentiating m'(U0) = 0 with respect to c_k. The constant term moves the
        // curve up or down without shifting its extremum, so g[0] stays 0.
        for (std::size_t k = 1; k < columns; ++k)
            g[k] = -static_cast<double>(k) * std::pow(u0, static_cast<double>(k) - 1) / d2;
        double var = 0;
        for (std::size_t a = 0; a < columns; ++a)
            for (std::size_t b = 0; b < columns; ++b) var += g[a] * free->covariance[a * columns + b] * g[b];
        const double dof = static_cast<double>(n - columns);
        out.t0 = tm + h * u0;
        out.sigma = h * std::sqrt(var * free->chiSquare / dof);
        for (std::size_t i = 0; i < n; ++i) fittedAt[i] = derivative(u[i], 0);
        for (std::size_t k = 0; k < 400; ++k) {
            double x = -1 + 2.0 * static_cast<double>(k) / 399;
            out.curveT.push_back(tm + h * x);
            out.curveValue.push_back(derivative(x, 0));
        }
    } else {
        // Parameters U0, a_0..a_{degree/2}.
        const std::size_t terms = static_cast<std::size_t>(degree / 2) + 1;
        PointModel model = [&u, terms](std::span<const double> p, std::size_t i, std::span<double> g) {
            const double x = u[i] - p[0];
            // v = sum a_k x^(2k); dv/dx = sum 2k a_k x^(2k-1).
            double v = 0, dv = 0, x2k = 1, x2km1 = x;
            // Going into term k, x2k holds x^(2k) and, from k = 1 on, x2km1 holds x^(2k-1): k = 1
            // adds 2 a_1 x to dv, k = 2 adds 4 a_2 x^3.
            for (std::size_t k = 0; k < terms; ++k) {
                v += p[k + 1] * x2k;
                if (k > 0) {
                    dv += 2.0 * static_cast<double>(k) * p[k + 1] * x2km1;
                    x2km1 *= x * x;
                }
                if (!g.empty()) g[k + 1] = x2k;
                x2k *= x * x;
            }
            // The minus sign is there because x = u - U0 falls as U0 grows. An empty g asks for
            // the value alone, as the residuals do later.
            if (!g.empty()) g[0] = -dv;
            return v;
        };
        // First coefficients: the even powers about the free fit's U0.
        std::vector<double> even(n * terms);
        for (std::size_t i = 0; i < n; ++i) {
            double x = u[i] - u0, p = 1;
            for (std::size_t k = 0; k < terms; ++k, p *= x * x) even[i * terms + k] = p;
        }
        // With the centre held at u0 the model is linear in the a_k, so a linear fit supplies
        // their starting values.
        std::optional<Fit> first = linearFit(curve.value, weight, even, terms);
        if (!first) return timingProblem("the polynomial fit failed");
        std::vector<double> start = {u0};
        start.insert(start.end(), first->p.begin(), first->p.end());
        std::optional<Fit> fit = nonlinearFit(curve.value, weight, start, model);
        // p[2] is a_1, and the curvature at the centre is 2 a_1, so its sign alone tells a minimum
        // of light from a maximum.
        if (!fit || fit->p[0] < -1 || fit->p[0] > 1 || !(sign * fit->p[2] > 0))
            return timingProblem("the polynomial has no minimum inside the points");
        out.t0 = tm + h * fit->p[0];
        out.sigma = h * fit->scaledSigma(0, n);
        for (std::size_t i = 0; i < n; ++i) fittedAt[i] = model(fit->p, i, {});
        std::vector<double> grid(400);
        for (std::size_t k = 0; k < 400; ++k) {
            double x = -1 + 2.0 * static_cast<double>(k) / 399, v = 0, x2k = 1;
            for (std::size_t j = 0; j < terms; ++j, x2k *= (x - fit->p[0]) * (x - fit->p[0])) v += fit->p[j + 1] * x2k;
            out.curveT.push_back(tm + h * x);
            out.curveValue.push_back(v);
        }
    }
    double ss = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out.residualT.push_back(curve.t[i]);
        out.residuals.push_back(curve.value[i] - fittedAt[i]);
        ss += out.residuals.back() * out.residuals.back();
    }
    out.rms = std::sqrt(ss / static_cast<double>(n));
    return {out, ""};
}

}  // namespace nocta::reduction
