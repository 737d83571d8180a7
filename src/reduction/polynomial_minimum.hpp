// The time of minimum from a polynomial fitted about the eclipse's deepest
// part, by weighted least squares.
#pragma once

#include "reduction/minimum_timing.hpp"

namespace nocta::reduction {

struct PolynomialOptions {
    int degree = 4;          // 2..6; even when symmetric
    bool symmetric = true;   // even powers of (t - T0) only
};

// polynomialMinimum: T0 of a polynomial fitted to the eclipse's deeper half
// (the points from the first to the last whose light lies below halfway from
// the level of the curve's outer eighths to its lowest point), weighted
// by 1 / error^2 (equal weights without errors), times scaled to u = (t -
// tm) / h over those points' span (tm its middle, h half its span).
//
//   symmetric:  m(t) = sum_{k=0..degree/2} a_k u'^(2k), u' = u - U0; T0 = tm + h U0,
//               fitted for U0 and a_k (nonlinear);
//   free:       m(t) = sum_{k=0..degree} c_k u^k (linear); T0 where m' = 0,
//               by Newton's method from the extreme point.
//
// Returned: T0 and sigma from the covariance scaled by the reduced
// chi-square (the free form's through dT0/dc_k = -k U0^(k-1) / m''(U0)).
// A problem for a degree out of range, a curve with no minimum inside its
// points or too few points.
TimingOutcome polynomialMinimum(const LightCurve& curve, const PolynomialOptions& options = {});

}  // namespace nocta::reduction
