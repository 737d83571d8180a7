/*
 * Assigns timed minima to cycles of given elements and fits linear or quadratic ephemerides to
 * them. fitEphemeris centres the cycles, solves the weighted least squares and scales the
 * covariance; clippedFit calls it round by round on the points still kept, and periodChange reads
 * the quadratic term of its result. A fit that cannot be made comes back as an empty optional.
 */
#include "oc/ephemeris_fit.hpp"

#include <cmath>
#include <set>
#include <utility>

#include "reduction/least_squares.hpp"

namespace nocta::oc {

namespace {

// Seconds a year (Julian) and a day.
constexpr double kSecondsPerDay = 86400.0, kDaysPerYear = 365.25;

// The rejection threshold of clippedFit, in scaled σ.
constexpr double kClipSigmas = 3.0;

// E0: the whole cycle nearest the weighted centre of the cycles.
double weightedCentre(const std::vector<FitPoint>& points) {
    // The points must be checked before this call, since an empty list would give 0 / 0. Cycles 10
    // and 20 with sigmas 1 and 2 weigh 1 and 0.25, so the centre is 15 / 1.25 = 12.
    double sw = 0, swe = 0;
    for (const FitPoint& p : points) {
        const double w = 1.0 / (p.sigma * p.sigma);
        sw += w;
        swe += w * p.cycle;
    }
    return std::round(swe / sw);
}

}  // namespace

double EphemerisFit::at(double cycle) const {
    const double x = cycle - referenceCycle;
    return t0 + period * x + (quadratic ? *quadratic * x * x : 0.0);
}

std::optional<EphemerisFit> fitEphemeris(const std::vector<FitPoint>& points, bool quadratic) {
    const std::size_t p = quadratic ? 3 : 2, n = points.size();
    // Repeated timings of one cycle cannot fix a slope, so distinct cycles are counted apart from
    // the points.
    std::set<double> cycles;
    for (const FitPoint& q : points) {
        if (!(q.sigma > 0) || !std::isfinite(q.time) || !std::isfinite(q.cycle)) return std::nullopt;
        cycles.insert(q.cycle);
    }
    if (n < p || cycles.size() < p) return std::nullopt;

    EphemerisFit fit;
    fit.referenceCycle = weightedCentre(points);
    // The times less the first one, so that the fit works on small numbers.
    const double origin = points.front().time;
    std::vector<double> y(n), w(n), X(n * p);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = points[i].cycle - fit.referenceCycle;
        // X is stored row by row, p values to a point: 1, x and, for the quadratic fit, x².
        X[i * p] = 1.0;
        X[i * p + 1] = x;
        if (quadratic) X[i * p + 2] = x * x;
        y[i] = points[i].time - origin;
        w[i] = 1.0 / (points[i].sigma * points[i].sigma);
    }
    const std::optional<reduction::Fit> solved = reduction::linearFit(y, w, X, p);
    if (!solved) return std::nullopt;
    const double chisq = solved->chiSquare;

    fit.points = static_cast<int>(n);
    fit.parameters = static_cast<int>(p);
    fit.chiSquare = chisq;
    // The formal covariance scaled by the reduced chi-square, where there is one.
    const double scale = n > p ? chisq / static_cast<double>(n - p) : 1.0;
    // The errors below all read the covariance through C, so they share one scaling.
    auto C = [&](std::size_t i, std::size_t j) { return solved->covariance[i * p + j] * scale; };
    // The origin taken off the times goes back on here; the period and the quadratic term do not
    // depend on it.
    fit.t0 = origin + solved->p[0];
    fit.period = solved->p[1];
    fit.t0Sigma = std::sqrt(C(0, 0));
    fit.periodSigma = std::sqrt(C(1, 1));
    fit.covariance = C(0, 1);
    // A fit without residuals can scale the covariance to zero, and the test then avoids 0 / 0.
    fit.correlation = fit.t0Sigma > 0 && fit.periodSigma > 0 ? C(0, 1) / (fit.t0Sigma * fit.periodSigma) : 0.0;
    if (quadratic) {
        fit.quadratic = solved->p[2];
        fit.quadraticSigma = std::sqrt(C(2, 2));
    }
    // At cycle 0, x = -E0: the gradient (1, -E0, E0²) through the covariance.
    const double g[3] = {1.0, -fit.referenceCycle, fit.referenceCycle * fit.referenceCycle};
    // The cross terms count here: for a linear fit the sum is C(0,0) - 2 E0 C(0,1) + E0² C(1,1).
    double variance = 0;
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t j = 0; j < p; ++j) variance += g[i] * C(i, j) * g[j];
    fit.epochAtZero = fit.at(0.0);
    fit.epochAtZeroSigma = std::sqrt(variance);
    return fit;
}

std::optional<PeriodChange> periodChange(const EphemerisFit& fit) {
    // fitEphemeris sets quadratic and quadraticSigma together, so testing the first covers the use
    // of both.
    if (!fit.quadratic || !(fit.period != 0)) return std::nullopt;
    PeriodChange c;
    c.perCycle = 2.0 * *fit.quadratic;
    c.perCycleSigma = 2.0 * *fit.quadraticSigma;
    // Days a day to seconds a year.
    const double factor = kSecondsPerDay * kDaysPerYear / fit.period;
    c.secondsPerYear = c.perCycle * factor;
    c.secondsPerYearSigma = c.perCycleSigma * factor;
    return c;
}

std::optional<CycleAssignment> assignCycle(double time, std::optional<MinimumType> type, const Elements& e) {
    if (!(e.period > 0) || !std::isfinite(time)) return std::nullopt;
    const double phases = (time - e.epoch) / e.period;
    auto nearest = [&](MinimumType t) {
        const bool primary = t == MinimumType::primary;
        const double offset = primary ? 0.0 : e.secondaryPhase;
        CycleAssignment a;
        a.type = t;
        // With epoch 100, period 2 and secondary phase 0.4, time 104.9 is at phase 2.45. For the
        // secondary round(2.05) = 2, so cycle is 2.5, phaseCycle 2.4 and O - C 104.9 - 104.8 =
        // 0.1.
        const double whole = std::round(phases - offset);
        a.cycle = whole + (primary ? 0.0 : 0.5);
        a.phaseCycle = whole + offset;
        a.oMinusC = time - (e.epoch + a.phaseCycle * e.period);
        return a;
    };
    CycleAssignment a;
    if (type) {
        a = nearest(*type);
    } else {
        const CycleAssignment p = nearest(MinimumType::primary), s = nearest(MinimumType::secondary);
        // The strict comparison gives an exact tie to the primary.
        a = std::fabs(s.oMinusC) < std::fabs(p.oMinusC) ? s : p;
    }
    a.ambiguous = std::fabs(a.oMinusC) > e.period / 4.0;
    return a;
}

ClippedFit clippedFit(const std::vector<FitPoint>& points, bool quadratic) {
    ClippedFit out;
    out.rejected.assign(points.size(), false);
    // The flags behind the fit now in out.fit; all false at first, so a failure in the first round
    // rejects nothing.
    std::vector<bool> before = out.rejected;
    for (;;) {
        std::vector<FitPoint> kept;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (!out.rejected[i]) kept.push_back(points[i]);
        const std::optional<EphemerisFit> fit = fitEphemeris(kept, quadratic);
        if (!fit) {
            // The last round's fit stands, with what it rejected.
            out.rejected = std::move(before);
            return out;
        }
        out.fit = fit;
        ++out.rounds;
        // Without a reduced chi-square there is nothing to measure against.
        if (fit->points <= fit->parameters) return out;
        // A reduced chi-square of 4 gives a limit of 6, so a point of sigma 0.001 goes when it is
        // more than 0.006 days off.
        const double limit = kClipSigmas * std::sqrt(fit->reducedChiSquare());
        std::vector<bool> next = out.rejected;
        bool more = false;
        std::size_t left = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A rejected point is not tested again, so the rejected set only grows and the loop
            // must end.
            if (next[i]) continue;
            if (std::fabs(points[i].time - fit->at(points[i].cycle)) > limit * points[i].sigma) {
                next[i] = true;
                more = true;
            } else {
                ++left;
            }
        }
        // Stop where rejection would leave too few for the fit.
        if (!more || left < static_cast<std::size_t>(fit->parameters) + 1) return out;
        // The exchange saves the flags that belong to out.fit before the new ones take effect, so
        // a failed refit can restore a matching pair.
        before = std::exchange(out.rejected, std::move(next));
    }
}

}  // namespace nocta::oc
