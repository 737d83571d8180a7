// A star's minima against its elements: their cycles, O - C, and the linear
// and quadratic ephemerides fitted to them by weighted least squares.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nocta::oc {

// A linear ephemeris on one time scale: primary E at epoch + E × period,
// the secondary after it secondaryPhase periods later.
struct Elements {
    double epoch = 0;             // full Julian date of primary minimum 0
    double period = 0;            // days
    double secondaryPhase = 0.5;  // of the period after the primary
};

enum class MinimumType { primary, secondary };

// The cycle of a minimum from the elements.
struct CycleAssignment {
    double cycle = 0;          // the epoch number: E for a primary, E + 0.5 for the secondary after it
    double phaseCycle = 0;     // the periods since the epoch: E, or E + the secondary's phase
    MinimumType type = MinimumType::primary;
    double oMinusC = 0;        // days: the time less epoch + cycle × period
    bool ambiguous = false;    // more than a quarter period from that minimum
};

// assignCycle: the nearest minimum of the type given (either type when none
// is given) to a time on the elements' scale.
//
// Returned:
//   the cycle, type and O - C (the time less epoch + phaseCycle × period); ambiguous when |O - C| exceeds a quarter of
//   the period, where the count of cycles could be off by one (or the type
//   wrong), nothing for elements without a period
std::optional<CycleAssignment> assignCycle(double time, std::optional<MinimumType> type, const Elements& elements);

// One minimum as the fits take it.
struct FitPoint {
    double cycle = 0;  // the periods since the epoch (phaseCycle)
    double time = 0;   // full Julian date
    double sigma = 0;  // days, > 0
};

// A weighted least-squares ephemeris, T(E) = t0 + period × (E − E0) [+ q × (E − E0)²].
struct EphemerisFit {
    double referenceCycle = 0;  // E0: the whole cycle nearest the data's weighted centre
    double t0 = 0, t0Sigma = 0;              // minimum E0, full JD
    double period = 0, periodSigma = 0;      // days
    double covariance = 0;                   // cov(t0, period), days²/cycle
    double correlation = 0;                  // of t0 and period
    double epochAtZero = 0, epochAtZeroSigma = 0;  // the ephemeris at cycle 0
    std::optional<double> quadratic, quadraticSigma;  // q, days/cycle²
    double chiSquare = 0;                    // Σ ((T − fit) / σ)²
    int points = 0, parameters = 0;
    double reducedChiSquare() const { return points > parameters ? chiSquare / (points - parameters) : 0.0; }
    // The ephemeris at a cycle.
    double at(double cycle) const;
};

// fitEphemeris: the weighted least-squares ephemeris of the points.
//
// Given:
//   points     at least 2 (3 with quadratic) of at least 2 (3) distinct cycles
//   quadratic  fit the quadratic term too
// Returned:
//   the parameters with their errors; nothing with too few points or cycles
// Notes:
//   Weights 1/σ².  The errors and covariance are the formal ones scaled by
//   the reduced χ² (as numpy's polyfit gives them), so that they hold when
//   the σ of the minima are too small or too large alike; with as many
//   points as parameters they are the formal ones.
//   E0 is the whole cycle nearest Σ wE / Σ w: there t0 and the period are
//   nearly uncorrelated.
std::optional<EphemerisFit> fitEphemeris(const std::vector<FitPoint>& points, bool quadratic);

// The period's change of a quadratic ephemeris: dP/dE = 2q (days a cycle),
// dP/dt = 2q / P (days a day), given here in seconds a year.
struct PeriodChange {
    double perCycle = 0, perCycleSigma = 0;    // days per cycle
    double secondsPerYear = 0, secondsPerYearSigma = 0;
};
std::optional<PeriodChange> periodChange(const EphemerisFit& fit);

// clippedFit: fitEphemeris, then repeatedly without the points whose
// residual exceeds three times their σ scaled by √χ²_red, until none does
// (or too few would remain).
//
// Returned:
//   the last fit and, for each point, whether it was rejected
struct ClippedFit {
    std::optional<EphemerisFit> fit;
    std::vector<bool> rejected;  // by point
    int rounds = 0;
};
ClippedFit clippedFit(const std::vector<FitPoint>& points, bool quadratic);

}  // namespace nocta::oc
