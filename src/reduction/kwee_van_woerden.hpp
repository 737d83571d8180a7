// The time of minimum by Kwee and van Woerden's method (1956, BAN 12, 327)
// with the error of Deeg (2021, Galaxies 9, 1).
#pragma once

#include <optional>
#include <vector>

#include "reduction/minimum_timing.hpp"

namespace nocta::reduction {

struct KvwOptions {
    int folds = 5;               // odd, >= 3: fold positions half a point apart about the trial
    bool trialAtMiddle = false;  // the trial minimum at the middle point, not the lowest
    std::optional<double> noise; // sigma_f, the values' point-to-point noise; estimated when absent
    // Estimate sigma_f from the points' second differences (median |f[i-1] -
    // 2 f[i] + f[i+1]| * 1.4826 / sqrt 6), not from the lowest fold.
    bool noiseFromPoints = false;
};

// The details of one timing, for tests and plots.
struct KvwFolds {
    std::vector<double> times, sums;  // the folds kept: their times and S
    double a = 0, b = 0, c = 0;       // S(T) = a T^2 + b T + c, T in days from `origin`
    double origin = 0;
    int pairs = 0;                    // Z
    double noise = 0;                 // sigma_f used
    bool resampled = false;
    int points = 0;                   // after resampling
};

// kweeVanWoerden: the time of minimum of an eclipse covered by the curve.
//
// Given:
//   curve    the eclipse alone, times increasing (at least 7 points)
//   options  folds, trial, noise
// Returned:
//   T0, sigma = Deeg's sigma_f sqrt(2 / A), sigma1956 (when real); with
//   `folds` the folds kept.  A problem when the curve is too short, flat or
//   its folds give no minimum.
// Notes:
//   1. Uneven cadence (a step more than 10% off the median step): the values
//      are interpolated linearly to equidistant points at the median step
//      from the first time to the last, and a warning says so.
//   2. Folds at p = i0 + (k - (n - 1) / 2) / 2, k = 0..n-1, i0 the trial
//      index.  At a whole index i the pairs are (i - j, i + j), at i + 1/2
//      (i - j + 1, i + j), j = 1..Z, Z the pairs the shortest side of all
//      folds allows.  S = sum of (f_low - f_high)^2.
//   3. With 5 folds or more, when the lowest S lies two or more folds off
//      the centre, folds are dropped from the longer side until it is
//      central within one (never fewer than 3).
//   4. Fold positions become times by the least-squares line of time on
//      index; S(T) = A T^2 + B T + C by least squares; T0 = -B / (2A).
//   5. While T0 lies more than one point from the trial index, the trial
//      moves to the point nearest T0 and the folds are made again (at most
//      10 times; a warning when it does not settle): the lowest point of a
//      noisy, flat-bottomed eclipse may lie far from its middle.  When the
//      folds show no minimum, or T0 falls outside the points below half
//      depth (halfDepth), all is done again from the middle of those points
//      (a warning says so); a minimum too near an edge stays a problem.
//   6. sigma1956^2 = (4AC - B^2) / (4 A^2 (Z - 1)); Deeg puts
//      C = 2 (Z - 1) sigma_f^2 + B^2 / (4A), so sigma = sigma_f sqrt(2 / A),
//      sigma_f = options.noise or sqrt(min S / (2 (Z - 1))), min S the
//      lowest fold's (or, with noiseFromPoints, from second differences).
TimingOutcome kweeVanWoerden(const LightCurve& curve, const KvwOptions& options = {}, KvwFolds* folds = nullptr);

}  // namespace nocta::reduction
