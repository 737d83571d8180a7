#include "kwee_van_woerden.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "reduction/cadence.hpp"

namespace nocta::reduction {

std::vector<double> lightOf(const LightCurve& curve) {
    std::vector<double> light = curve.value;
    if (curve.magnitudes)
        for (double& v : light) v = -v;
    return light;
}

namespace {

// The least-squares parabola through (x, y): y = a x^2 + b x + c.
bool fitParabola(const std::vector<double>& x, const std::vector<double>& y, double& a, double& b, double& c) {
    // Normal equations, solved by Cramer's rule (3 x 3).
    double s[5] = {0, 0, 0, 0, 0}, r[3] = {0, 0, 0};
    for (std::size_t i = 0; i < x.size(); ++i) {
        double p = 1;
        for (int k = 0; k < 5; ++k) {
            s[k] += p;
            if (k < 3) r[k] += p * y[i];
            p *= x[i];
        }
    }
    // Rows: [s4 s3 s2 | r2], [s3 s2 s1 | r1], [s2 s1 s0 | r0] for (a, b, c).
    auto det3 = [](double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                   double m22) {
        return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
    };
    double d = det3(s[4], s[3], s[2], s[3], s[2], s[1], s[2], s[1], s[0]);
    if (d == 0 || !std::isfinite(d)) return false;
    a = det3(r[2], s[3], s[2], r[1], s[2], s[1], r[0], s[1], s[0]) / d;
    b = det3(s[4], r[2], s[2], s[3], r[1], s[1], s[2], r[0], s[0]) / d;
    c = det3(s[4], s[3], r[2], s[3], s[2], r[1], s[2], s[1], r[0]) / d;
    return true;
}

}  // namespace

TimingOutcome kweeVanWoerden(const LightCurve& curve, const KvwOptions& options, KvwFolds* details) {
    if (options.folds < 3 || options.folds % 2 == 0) return timingProblem("the folds must be an odd number, 3 or more");
    if (curve.t.size() < 7) return timingProblem("too few points for Kwee and van Woerden's method (7 or more)");
    MinimumTiming out;
    Equidistant even = equidistant(curve.t, lightOf(curve));
    if (even.resampled)
        out.warnings.push_back("cadence uneven: resampled by linear interpolation to " +
                               std::to_string(even.t.size()) + " equidistant points");
    const std::vector<double>& t = even.t;
    const std::vector<double>& f = even.value;
    const long n = static_cast<long>(t.size());

    const long i0 = options.trialAtMiddle ? (n - 1) / 2
                                          : static_cast<long>(std::min_element(f.begin(), f.end()) - f.begin());
    const int nf = options.folds;
    // Positions in half points: P = 2 i0 + k - (nf - 1) / 2.
    std::vector<long> twice(static_cast<std::size_t>(nf));
    long pairs = n;
    for (int k = 0; k < nf; ++k) {
        long p = 2 * i0 + k - (nf - 1) / 2;
        twice[static_cast<std::size_t>(k)] = p;
        long i = p >= 0 ? p / 2 : -1;
        long allowed = p % 2 == 0 ? std::min(i, n - 1 - i) : std::min(i + 1, n - 1 - i);
        pairs = std::min(pairs, allowed);
    }
    if (pairs < 3)
        return timingProblem("the minimum lies at an edge of the curve: too few points on one side to fold");

    std::vector<double> sums(static_cast<std::size_t>(nf));
    for (int k = 0; k < nf; ++k) {
        long p = twice[static_cast<std::size_t>(k)], i = p / 2;
        double s = 0;
        for (long j = 1; j <= pairs; ++j) {
            long lo = p % 2 == 0 ? i - j : i - j + 1, hi = i + j;
            double d = f[static_cast<std::size_t>(lo)] - f[static_cast<std::size_t>(hi)];
            s += d * d;
        }
        sums[static_cast<std::size_t>(k)] = s;
    }
    const int lowest = static_cast<int>(std::min_element(sums.begin(), sums.end()) - sums.begin());
    int first = 0, last = nf - 1;
    if (nf >= 5 && std::abs(2 * lowest - (nf - 1)) >= 4)
        while (std::abs((lowest - first) - (last - lowest)) > 1 && last - first + 1 > 3) {
            if (lowest - first > last - lowest) ++first;
            else --last;
        }

    // Time of a position: the least-squares line of time on index.
    double kMean = (static_cast<double>(n) - 1) / 2, tMean = 0;
    for (double v : t) tMean += v;
    tMean /= static_cast<double>(n);
    double sxy = 0, sxx = 0;
    for (long k = 0; k < n; ++k) {
        double dk = static_cast<double>(k) - kMean;
        sxy += dk * (t[static_cast<std::size_t>(k)] - tMean);
        sxx += dk * dk;
    }
    const double step = sxy / sxx;
    const double origin = t[static_cast<std::size_t>(i0)];
    std::vector<double> tau, kept;
    for (int k = first; k <= last; ++k) {
        double pos = static_cast<double>(twice[static_cast<std::size_t>(k)]) / 2;
        tau.push_back(tMean - origin + step * (pos - kMean));
        kept.push_back(sums[static_cast<std::size_t>(k)]);
    }
    double a = 0, b = 0, c = 0;
    if (!fitParabola(tau, kept, a, b, c) || !(a > 0))
        return timingProblem("the folds show no minimum (a flat or one-sided curve)");
    const double z = static_cast<double>(pairs);
    const double minS = *std::min_element(kept.begin(), kept.end());
    const double noise = options.noise ? *options.noise : std::sqrt(minS / (2 * (z - 1)));
    out.t0 = origin - b / (2 * a);
    out.sigma = noise * std::sqrt(2 / a);
    double q = (4 * a * c - b * b) / (4 * a * a * (z - 1));
    if (q > 0) out.sigma1956 = std::sqrt(q);
    out.nPoints = static_cast<int>(curve.t.size());
    // Half the mean squared difference of the pairs, the values' scatter.
    out.rms = std::sqrt(minS / (2 * z));
    if (details) {
        details->times.clear();
        for (double v : tau) details->times.push_back(origin + v);
        details->sums = kept;
        details->a = a;
        details->b = b;
        details->c = c;
        details->origin = origin;
        details->pairs = static_cast<int>(pairs);
        details->noise = noise;
        details->resampled = even.resampled;
        details->points = static_cast<int>(n);
    }
    return {out, ""};
}

}  // namespace nocta::reduction
