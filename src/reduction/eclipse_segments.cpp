/*
 * Prepares a light curve for timing and judges it before and after. The points go into time order
 * first, because the split at gaps and the binary search for a window both rely on increasing
 * times. A run of points is then tested for a usable minimum, and once a T0 is known its coverage
 * is measured about it. Repeated times throw, while lesser doubts come back as text for the caller
 * to report.
 */
#include "eclipse_segments.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/errors.hpp"
#include "reduction/cadence.hpp"
#include "reduction/half_depth.hpp"
#include "reduction/sample_statistics.hpp"

namespace nocta::reduction {

// Sorts a list of indexes, not the points, so that one order can be applied to the parallel
// vectors of times, values, errors and line numbers.
std::vector<std::string> putInTimeOrder(LightCurveFile& p, const std::string& file) {
    std::vector<std::string> warnings;
    std::vector<std::size_t> order(p.t.size());
    std::iota(order.begin(), order.end(), 0);
    const bool sorted = std::is_sorted(p.t.begin(), p.t.end());
    if (!sorted) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p.t[a] < p.t[b]; });
        warnings.push_back("times not increasing: the points were sorted");
    }
    // Equal times are neighbours once in order, so comparing neighbours finds every duplicate.
    // This comes before the early return because a sorted file can hold duplicates too.
    for (std::size_t k = 1; k < order.size(); ++k)
        if (p.t[order[k]] == p.t[order[k - 1]])
            throw dataError(file, p.lines[order[k]],
                            "repeats the time of line " + std::to_string(p.lines[order[k - 1]]) + " (a duplicate point)");
    if (sorted) return warnings;
    auto reorder = [&](std::vector<double>& v) {
        // The errors are empty when the file gave none for use, and indexing them by order would
        // read past their end.
        if (v.empty()) return;
        std::vector<double> w(v.size());
        for (std::size_t k = 0; k < order.size(); ++k) w[k] = v[order[k]];
        v = std::move(w);
    };
    reorder(p.t);
    reorder(p.value);
    reorder(p.error);
    std::vector<int> lines(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) lines[k] = p.lines[order[k]];
    p.lines = std::move(lines);
    return warnings;
}

std::vector<Segment> segmentsAtGaps(const std::vector<double>& t) {
    std::vector<Segment> out;
    if (t.empty()) return out;
    // With a median step of 0.001 d, ten steps are 0.01 d and the floor of 0.02 d decides; with
    // 0.005 d the limit is 0.05 d.
    const double gap = std::max(10 * medianStep(t), 0.02);
    std::size_t first = 0;
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i] - t[i - 1] > gap) {
            out.push_back({first, i});
            first = i;
        }
    // The loop closes a run only at a gap, so the last run, or the only one, is closed here.
    out.push_back({first, t.size()});
    return out;
}

// Both ends of the window are inclusive. A window without points gives first == last, an empty
// segment.
Segment segmentAround(const std::vector<double>& t, double predicted, double halfWindow) {
    auto lo = std::lower_bound(t.begin(), t.end(), predicted - halfWindow);
    auto hi = std::upper_bound(t.begin(), t.end(), predicted + halfWindow);
    return {static_cast<std::size_t>(lo - t.begin()), static_cast<std::size_t>(hi - t.begin())};
}

namespace {

// The point-to-point noise: the median absolute difference of neighbours,
// scaled to a Gaussian's sigma (1.4826 / sqrt 2).
double pointToPointNoise(const std::vector<double>& v) {
    std::vector<double> d;
    for (std::size_t i = 1; i < v.size(); ++i) d.push_back(std::abs(v[i] - v[i - 1]));
    return median(std::move(d)) * 1.4826 / std::sqrt(2.0);
}

}  // namespace

std::optional<std::string> eclipseProblem(const LightCurve& curve) {
    const std::size_t n = curve.t.size();
    if (n < kFewestPoints)
        return "too few points: " + std::to_string(n) + ", fewer than " + std::to_string(kFewestPoints);
    std::vector<double> light = lightOf(curve);
    auto [lo, hi] = std::minmax_element(light.begin(), light.end());
    // The comparison includes equality so that a constant curve, with range 0 and noise 0, counts
    // as flat.
    if (*hi - *lo <= 3 * pointToPointNoise(light)) return "the curve is flat: no eclipse stands out of its noise";
    std::size_t deepest = static_cast<std::size_t>(lo - light.begin());
    if (deepest == 0 || deepest + 1 == n)
        return "no minimum inside the window: the lowest point is at its " + std::string(deepest == 0 ? "start" : "end");
    return std::nullopt;
}

Coverage coverage(const LightCurve& curve, double t0, std::optional<double> halfDuration,
                  std::vector<std::string>& warnings) {
    Coverage c;
    if (halfDuration && *halfDuration > 0) {
        c.halfDuration = *halfDuration;
    } else {
        // Twice the half width at half depth.
        const HalfDepth h = halfDepth(curve);
        const double first = curve.t[h.first], last = curve.t[h.last];
        // A single point below half depth gives a width of zero; the median step then keeps the
        // divisions below finite.
        c.halfDuration = std::max(last - first, medianStep(curve.t));
        c.estimated = true;
    }
    c.before = (t0 - curve.t.front()) / c.halfDuration;
    c.after = (curve.t.back() - t0) / c.halfDuration;
    // With 1.2 before and 0.55 after, neither side is under 0.5, but 0.55 is less than half of
    // 1.2, so the warning is given.
    if (std::min(c.before, c.after) < 0.5 || std::min(c.before, c.after) < 0.5 * std::max(c.before, c.after))
        warnings.push_back("coverage one-sided");
    int left = 0, right = 0;
    for (double t : curve.t) {
        // A point exactly at T0 belongs to neither branch.
        if (t < t0 && t0 - t <= c.halfDuration) ++left;
        if (t > t0 && t - t0 <= c.halfDuration) ++right;
    }
    if (std::min(left, right) < 5)
        warnings.push_back("fewer than 5 points on the " + std::string(left < right ? "descending" : "ascending") +
                           " branch");
    const double span = curve.t.back() - curve.t.front();
    if (t0 - curve.t.front() < 0.1 * span || curve.t.back() - t0 < 0.1 * span)
        warnings.push_back("minimum at a window edge");
    if (unevenCadence(curve.t)) warnings.push_back("cadence uneven");
    return c;
}

}  // namespace nocta::reduction
