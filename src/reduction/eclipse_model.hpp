// The time of minimum from a phenomenological model of the eclipse
// (Mikulasek et al. 2015, A&A 584, A8), fitted by weighted least squares.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "reduction/minimum_timing.hpp"

namespace nocta::reduction {

struct ModelOptions {
    bool trend = false;         // fit the linear trend term C (t - T0) too
    int bootstrap = 1000;       // resamples of the residuals; 0 for none
    std::uint64_t seed = 1;     // of the bootstrap, so that a run repeats
    std::optional<double> t0;   // a first guess of T0 (the KvW time); else the extreme point's
    // Runs work(begin, end) over slices of [0, n), side by side if it will;
    // empty: all at once on this thread.  The bootstrap's samples are the
    // same either way (each has a generator of its own, seeded by the seed
    // and its number).
    std::function<void(std::size_t n, const std::function<void(std::size_t, std::size_t)>& work)> sideBySide;
};

struct ModelParameters {
    double a = 0, b = 0, t0 = 0, d = 0, gamma = 0, c = 0;
};

// eclipseModel: m(t) = A + B {1 - [1 - exp(1 - cosh((t - T0) / D))]^Gamma}
//                      (+ C (t - T0) with options.trend).
//
// A is the level outside the eclipse, B its depth (positive in magnitudes,
// negative in flux), D its width, Gamma its shape (1 pointed, larger flat-
// bottomed).
double eclipseModelValue(const ModelParameters& p, double t);

// fitEclipseModel: the model fitted to the curve, weighted by 1 / error^2
// (equal weights when the curve has no errors).
//
// Returned:
//   T0; sigmaCovariance from the covariance scaled by the reduced
//   chi-square; sigmaBootstrap, the standard deviation of T0 over
//   `bootstrap` refits of the fitted curve plus residuals drawn with
//   replacement (each scaled by its point's error); sigma the larger of the
//   two, and a warning when they differ by more than 2x.  A problem when the
//   fit fails or its T0 falls outside the points.
// Notes:
//   D and Gamma are fitted as their logarithms, so that both stay positive.
TimingOutcome fitEclipseModel(const LightCurve& curve, const ModelOptions& options = {},
                              ModelParameters* fitted = nullptr);

}  // namespace nocta::reduction
