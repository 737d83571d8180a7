// A light curve and the time of minimum found in it: what every method of
// the reduction takes and returns.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nocta::reduction {

// Times in days on one scale (any fixed offset, increasing), values in
// magnitudes or flux, their errors (empty when the file gives none).
struct LightCurve {
    std::vector<double> t, value, error;
    bool magnitudes = true;  // the eclipse is a maximum of the values; in flux a minimum
};

// The time of minimum a method found.
struct MinimumTiming {
    double t0 = 0;     // on the light curve's scale
    double sigma = 0;  // days: the method's error
    std::optional<double> sigma1956;        // Kwee and van Woerden's own error (none when imaginary)
    std::optional<double> sigmaCovariance;  // model: from the covariance scaled by the reduced chi-square
    std::optional<double> sigmaBootstrap;   // model: the spread of the bootstrap's T0
    int nPoints = 0;
    double rms = 0;  // of the residuals, in the values' unit
    // The fitted curve (model, polynomial) over the points it was fitted to,
    // for a plot, and the residuals at those points' times.  KvW gives
    // neither.
    std::vector<double> curveT, curveValue, residualT, residuals;
    std::vector<std::string> warnings;
};

// A method's answer: a timing, or why there is none (a flat curve, a
// minimum the fit cannot find).
struct TimingOutcome {
    std::optional<MinimumTiming> timing;
    std::string problem;
};

inline TimingOutcome timingProblem(std::string why) { return {std::nullopt, std::move(why)}; }

// The light of the curve with the eclipse as its lowest values, whichever
// the quantity: flux as it is, magnitudes negated.
std::vector<double> lightOf(const LightCurve& curve);

}  // namespace nocta::reduction
