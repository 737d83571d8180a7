// Weighted least squares with GSL, for the fits of the reduction: the
// nonlinear fit (trust region, Levenberg-Marquardt) and the linear one.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace nocta::reduction {

// A model's value at point i for parameters p, with its gradient in p
// written to gradient (as many entries as p).
using PointModel = std::function<double(std::span<const double> p, std::size_t i, std::span<double> gradient)>;

struct Fit {
    std::vector<double> p;
    std::vector<double> covariance;  // (J^T W J)^-1, p.size() squared, row-major; not scaled
    double chiSquare = 0;            // sum of w_i (model - y_i)^2
    // The covariance of parameter k scaled by the reduced chi-square.
    double scaledSigma(std::size_t k, std::size_t points) const;
};

// nonlinearFit: the parameters that minimise sum w_i (model(p, i) - y_i)^2
// from `start`; nothing when GSL finds no solution or leaves non-finite
// numbers.  weight holds 1 / sigma_i^2 for each point.
// It stops when a step changes no parameter by more than `tolerance` of its
// size (and of 1 near zero).
std::optional<Fit> nonlinearFit(const std::vector<double>& y, const std::vector<double>& weight,
                                std::vector<double> start, const PointModel& model, double tolerance = 1e-13);

// gaussNewtonRefit: the parameters of a fit done again on new values y from
// the old fit's parameters, by Gauss-Newton steps (no trust region), as a
// bootstrap refits: at most `steps`, until no parameter moves by more than
// `tolerance` times its covariance sigma.  Nothing when a step makes the
// chi-square grow or leaves non-finite numbers (the caller may then do the
// whole fit).
std::optional<std::vector<double>> gaussNewtonRefit(const std::vector<double>& y, const std::vector<double>& weight,
                                                    const Fit& from, const PointModel& model, int steps = 6,
                                                    double tolerance = 1e-6);

// linearFit: the coefficients c minimising sum w_i (sum_k c_k X_ik - y_i)^2;
// design holds X row-major, y.size() rows of `columns`.
std::optional<Fit> linearFit(const std::vector<double>& y, const std::vector<double>& weight,
                             const std::vector<double>& design, std::size_t columns);

}  // namespace nocta::reduction
