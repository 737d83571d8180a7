#include "kwee_van_woerden.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "reduction/cadence.hpp"
#include "reduction/half_depth.hpp"
#include "reduction/sample_statistics.hpp"

namespace nocta::reduction {

std::vector<double> lightOf(const LightCurve& curve) {
    std::vector<double> light = curve.value;
    if (curve.magnitudes)
        for (double& v : light) v = -v;
    return light;
}

namespace {

// How often the trial may move before the timing warns that it does not settle.
constexpr int kTrialMoves = 10;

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

    const std::string noMinimum = "the folds show no minimum (a flat or one-sided curve)";
    const int nf = options.folds;
    std::vector<long> twice(static_cast<std::size_t>(nf));
    std::vector<double> sums(static_cast<std::size_t>(nf)), tau, kept;
    long pairs = 0;
    double a = 0, b = 0, c = 0, origin = 0;
    bool settled = true;
    // The folds from a trial index; a problem, or nothing with a..origin set.
    auto foldFrom = [&](long i0) -> std::optional<std::string> {
        for (int pass = 0;; ++pass) {
            // Positions in half points: P = 2 i0 + k - (nf - 1) / 2.
            pairs = n;
            for (int k = 0; k < nf; ++k) {
                long p = 2 * i0 + k - (nf - 1) / 2;
                twice[static_cast<std::size_t>(k)] = p;
                long i = p >= 0 ? p / 2 : -1;
                long allowed = p % 2 == 0 ? std::min(i, n - 1 - i) : std::min(i + 1, n - 1 - i);
                pairs = std::min(pairs, allowed);
            }
            if (pairs < 3)
                return std::string("the minimum lies at an edge of the curve: too few points on one side to fold");
            for (int k = 0; k < nf; ++k) {
                long p = twice[static_cast<std::size_t>(k)], i = p / 2;
                double sum = 0;
                for (long j = 1; j <= pairs; ++j) {
                    long lo = p % 2 == 0 ? i - j : i - j + 1, hi = i + j;
                    double d = f[static_cast<std::size_t>(lo)] - f[static_cast<std::size_t>(hi)];
                    sum += d * d;
                }
                sums[static_cast<std::size_t>(k)] = sum;
            }
            const int lowest = static_cast<int>(std::min_element(sums.begin(), sums.end()) - sums.begin());
            int first = 0, last = nf - 1;
            if (nf >= 5 && std::abs(2 * lowest - (nf - 1)) >= 4)
                while (std::abs((lowest - first) - (last - lowest)) > 1 && last - first + 1 > 3) {
                    if (lowest - first > last - lowest) ++first;
                    else --last;
                }
            origin = t[static_cast<std::size_t>(i0)];
            tau.clear();
            kept.clear();
            for (int k = first; k <= last; ++k) {
                double pos = static_cast<double>(twice[static_cast<std::size_t>(k)]) / 2;
                tau.push_back(tMean - origin + step * (pos - kMean));
                kept.push_back(sums[static_cast<std::size_t>(k)]);
            }
            if (!fitParabola(tau, kept, a, b, c) || !(a > 0))
                return noMinimum;
            // A noisy bottom's lowest point may lie far from the minimum: the
            // trial moves to the point nearest T0 until T0 is within a point of it.
            const long nearest = std::clamp(std::lround((origin - b / (2 * a) - tMean) / step + kMean), 0L, n - 1);
            if (std::abs(nearest - i0) <= 1) break;
            if (pass == kTrialMoves) {
                settled = false;
                break;
            }
            i0 = nearest;
        }
        return std::nullopt;
    };

    const long lowestPoint = static_cast<long>(std::min_element(f.begin(), f.end()) - f.begin());
    std::optional<std::string> problem = foldFrom(options.trialAtMiddle ? (n - 1) / 2 : lowestPoint);
    // Folds with no minimum, or a T0 outside the eclipse's deeper half (the
    // lowest point of a noisy curve may lie anywhere on its bottom): folded
    // again from the middle of that half.  A minimum at an edge stays one.
    const HalfDepth h = halfDepth(LightCurve{t, f, {}, false});
    const double deeperFrom = t[h.first], deeperTo = t[h.last];
    const bool outside = !problem && (origin - b / (2 * a) < deeperFrom || origin - b / (2 * a) > deeperTo);
    if (!options.trialAtMiddle && (problem == noMinimum || outside)) {
        const long middle = std::clamp(std::lround(((deeperFrom + deeperTo) / 2 - tMean) / step + kMean), 0L, n - 1);
        settled = true;
        problem = foldFrom(middle);
        if (!problem) out.warnings.push_back("folded from the middle of the eclipse's deeper half, not its lowest point");
    }
    if (problem) return timingProblem(*problem);
    if (!settled) out.warnings.push_back("the trial minimum did not settle");
    const double z = static_cast<double>(pairs);
    const double minS = *std::min_element(kept.begin(), kept.end());
    double noise = options.noise ? *options.noise : std::sqrt(minS / (2 * (z - 1)));
    if (!options.noise && options.noiseFromPoints) {
        std::vector<double> d;
        for (std::size_t i = 1; i + 1 < f.size(); ++i) d.push_back(std::abs(f[i - 1] - 2 * f[i] + f[i + 1]));
        noise = median(std::move(d)) * 1.4826 / std::sqrt(6.0);
    }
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
