/*
 * Fits models to weighted points through GSL, by an iterative nonlinear fit, a quick refit from an
 * earlier solution, and a direct linear fit. The nonlinear fit hands GSL two callbacks that share
 * one Problem, and its result supplies both the start and the step scale of a refit. GSL's error
 * handler is switched off before GSL is used, so that failures arrive as statuses and leave here
 * as empty optionals.
 */
#include "least_squares.hpp"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace nocta::reduction {

// Returns a standard error, the square root of the scaled diagonal element. With 100 points, 3
// parameters and a chi-square of 194, the variance is multiplied by 194 / 97 = 2. Without spare
// points the divisor is 1, which avoids a division by zero.
double Fit::scaledSigma(std::size_t k, std::size_t points) const {
    const std::size_t np = p.size();
    double dof = points > np ? static_cast<double>(points - np) : 1.0;
    return std::sqrt(covariance[k * np + k] * chiSquare / dof);
}

namespace {

// Lives only for one nonlinearFit call, whose arguments it refers to. The gradient is scratch
// space that both callbacks overwrite, so a Problem must not be shared between threads.
struct Problem {
    const std::vector<double>& y;
    const std::vector<double>& weight;
    const PointModel& model;
    std::vector<double> gradient;
};

// Each residual carries the square root of its weight, so that the plain sum of squares GSL
// minimises is the weighted chi-square.
int residuals(const gsl_vector* x, void* data, gsl_vector* f) {
    auto* pr = static_cast<Problem*>(data);
    std::span<const double> p(x->data, x->size);
    for (std::size_t i = 0; i < pr->y.size(); ++i)
        gsl_vector_set(f, i, std::sqrt(pr->weight[i]) * (pr->model(p, i, pr->gradient) - pr->y[i]));
    return GSL_SUCCESS;
}

// Differentiates residual i by parameter k. The measured value drops out, but the weight and the
// sign (model minus value) must match those in residuals, or the steps would go the wrong way.
int jacobian(const gsl_vector* x, void* data, gsl_matrix* J) {
    auto* pr = static_cast<Problem*>(data);
    std::span<const double> p(x->data, x->size);
    for (std::size_t i = 0; i < pr->y.size(); ++i) {
        pr->model(p, i, pr->gradient);
        double w = std::sqrt(pr->weight[i]);
        for (std::size_t k = 0; k < x->size; ++k) gsl_matrix_set(J, i, k, w * pr->gradient[k]);
    }
    return GSL_SUCCESS;
}

// GSL's errors come back as statuses, never as its default abort.  Set once
// for the run (the handler is global, and bootstrap refits run on threads).
void quietGsl() {
    // A function-local static is initialised exactly once, even when several threads arrive
    // together.
    static const bool off = (gsl_set_error_handler_off(), true);
    (void)off;
}

}  // namespace

std::optional<Fit> nonlinearFit(const std::vector<double>& y, const std::vector<double>& weight,
                                std::vector<double> start, const PointModel& model, double tolerance) {
    const std::size_t n = y.size(), np = start.size();
    // At least one point more than parameters is required, so a degree of freedom is left for
    // scaledSigma.
    if (n <= np) return std::nullopt;
    quietGsl();
    Problem pr{y, weight, model, std::vector<double>(np)};
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = residuals;
    fdf.df = jacobian;
    fdf.n = n;
    fdf.p = np;
    fdf.params = &pr;
    gsl_multifit_nlinear_parameters params = gsl_multifit_nlinear_default_parameters();
    // The normal equations of a few parameters: Cholesky is several times
    // faster than QR on many points, and the fits here are well posed.
    params.solver = gsl_multifit_nlinear_solver_cholesky;
    std::unique_ptr<gsl_multifit_nlinear_workspace, decltype(&gsl_multifit_nlinear_free)> w(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &params, n, np), gsl_multifit_nlinear_free);
    gsl_vector_view x0 = gsl_vector_view_array(start.data(), np);
    if (gsl_multifit_nlinear_init(&x0.vector, &fdf, w.get()) != GSL_SUCCESS) return std::nullopt;
    int info = 0;
    // At most 200 iterations. The tolerance serves both the step test and the gradient test.
    int status = gsl_multifit_nlinear_driver(200, tolerance, tolerance, 0.0, nullptr, nullptr, &info, w.get());
    // Running out of iterations is not a failure here: the position reached so far is returned as
    // the fit.
    if (status != GSL_SUCCESS && status != GSL_EMAXITER) return std::nullopt;
    Fit fit;
    const gsl_vector* x = gsl_multifit_nlinear_position(w.get());
    fit.p.assign(x->data, x->data + np);
    const gsl_vector* f = gsl_multifit_nlinear_residual(w.get());
    gsl_blas_ddot(f, f, &fit.chiSquare);
    gsl_matrix* J = gsl_multifit_nlinear_jac(w.get());
    std::unique_ptr<gsl_matrix, decltype(&gsl_matrix_free)> cov(gsl_matrix_alloc(np, np), gsl_matrix_free);
    // J already contains the square roots of the weights, so this inverse of J^T J is the (J^T W
    // J)^-1 that Fit promises.
    if (gsl_multifit_nlinear_covar(J, 0.0, cov.get()) != GSL_SUCCESS) return std::nullopt;
    fit.covariance.assign(cov->data, cov->data + np * np);
    for (double v : fit.p)
        if (!std::isfinite(v)) return std::nullopt;
    if (!std::isfinite(fit.chiSquare)) return std::nullopt;
    return fit;
}

// Each pass sums the normal equations (J^T W J) step = J^T W r at the current parameters and
// solves them by Cholesky. The residual is value minus model, opposite to the one in residuals, so
// the step is added.
std::optional<std::vector<double>> gaussNewtonRefit(const std::vector<double>& y, const std::vector<double>& weight,
                                                    const Fit& from, const PointModel& model, int steps,
                                                    double tolerance) {
    const std::size_t n = y.size(), np = from.p.size();
    std::vector<double> p = from.p, g(np), jtj(np * np), jtr(np);
    quietGsl();
    double previous = std::numeric_limits<double>::infinity();
    for (int step = 0; step < steps; ++step) {
        std::fill(jtj.begin(), jtj.end(), 0.0);
        std::fill(jtr.begin(), jtr.end(), 0.0);
        double chi = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double r = y[i] - model(p, i, g), w = weight[i];
            chi += w * r * r;
            for (std::size_t a = 0; a < np; ++a) {
                jtr[a] += w * g[a] * r;
                for (std::size_t b = 0; b <= a; ++b) jtj[a * np + b] += w * g[a] * g[b];
            }
        }
        // chi belongs to the parameters before this pass's step, so a step that made things worse
        // is noticed one pass later, and the step that settles is not checked. The factor 1 + 1e-9
        // lets rounding at the minimum through.
        if (!std::isfinite(chi) || chi > previous * (1 + 1e-9)) return std::nullopt;
        previous = chi;
        for (std::size_t a = 0; a < np; ++a)
            for (std::size_t b = a + 1; b < np; ++b) jtj[a * np + b] = jtj[b * np + a];
        gsl_matrix_view m = gsl_matrix_view_array(jtj.data(), np, np);
        gsl_vector_view v = gsl_vector_view_array(jtr.data(), np);
        if (gsl_linalg_cholesky_decomp1(&m.matrix) != GSL_SUCCESS) return std::nullopt;
        // Solves in place: from here on jtr holds the step, no longer the right-hand side.
        if (gsl_linalg_cholesky_svx(&m.matrix, &v.vector) != GSL_SUCCESS) return std::nullopt;
        bool settled = true;
        for (std::size_t a = 0; a < np; ++a) {
            p[a] += jtr[a];
            // The scale is the earlier fit's sigma, not recomputed for the new values. With a
            // sigma of 0.002 and a tolerance of 1e-6, steps up to 2e-9 count as settled.
            const double sigma = std::sqrt(from.covariance[a * np + a]);
            if (!std::isfinite(p[a])) return std::nullopt;
            if (std::abs(jtr[a]) > tolerance * sigma) settled = false;
        }
        if (settled) return p;
    }
    // Unlike nonlinearFit, using up the steps without settling gives nothing.
    return std::nullopt;
}

// As many points as columns are accepted here, where nonlinearFit asks for one more.
std::optional<Fit> linearFit(const std::vector<double>& y, const std::vector<double>& weight,
                             const std::vector<double>& design, std::size_t columns) {
    const std::size_t n = y.size();
    if (n < columns) return std::nullopt;
    quietGsl();
    // The views are made from non-const pointers, so they look at copies of the caller's data.
    std::vector<double> X = design, yy = y, ww = weight;
    gsl_matrix_view Xv = gsl_matrix_view_array(X.data(), n, columns);
    gsl_vector_view yv = gsl_vector_view_array(yy.data(), n);
    gsl_vector_view wv = gsl_vector_view_array(ww.data(), n);
    std::unique_ptr<gsl_vector, decltype(&gsl_vector_free)> c(gsl_vector_alloc(columns), gsl_vector_free);
    std::unique_ptr<gsl_matrix, decltype(&gsl_matrix_free)> cov(gsl_matrix_alloc(columns, columns), gsl_matrix_free);
    std::unique_ptr<gsl_multifit_linear_workspace, decltype(&gsl_multifit_linear_free)> work(
        gsl_multifit_linear_alloc(n, columns), gsl_multifit_linear_free);
    Fit fit;
    // The covariance comes from the weights alone, not scaled by the scatter, as in nonlinearFit,
    // so scaledSigma applies to both kinds of fit.
    if (gsl_multifit_wlinear(&Xv.matrix, &wv.vector, &yv.vector, c.get(), cov.get(), &fit.chiSquare, work.get()) !=
        GSL_SUCCESS)
        return std::nullopt;
    fit.p.assign(c->data, c->data + columns);
    fit.covariance.assign(cov->data, cov->data + columns * columns);
    for (double v : fit.p)
        if (!std::isfinite(v)) return std::nullopt;
    return fit;
}

}  // namespace nocta::reduction
