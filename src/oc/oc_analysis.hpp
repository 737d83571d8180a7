// A star's minima against its elements as one analysis: each minimum's
// cycle and O - C, which minima the fits take, the fits and the residuals.
#pragma once

#include <optional>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "oc/ephemeris_fit.hpp"
#include "oc/time_scales.hpp"

namespace nocta::oc {

// elementsOn: a catalogue star's elements on a time scale.
//
// Returned:
//   the epoch (the catalogue's HJD, on `scale` at the epoch's moment), the
//   period and the secondary's phase (the catalogue's, 0.5 unless told); nothing for a star without elements
//   (period or epoch 0) or an epoch that cannot be put on the scale
std::optional<Elements> elementsOn(const CatalogueEntry& star, TimeScale scale, const TimingPlace& place);

// One minimum on the elements' scale.
struct OcInput {
    double time = 0;                     // full Julian date
    std::optional<MinimumType> type;     // none: the nearer of both
    double sigma = 0;                    // days, > 0
};

enum class OcStatus {
    fit,        // taken by the fits
    clipped,    // rejected by the 3-sigma clipping
    ambiguous,  // more than a quarter period from its minimum
    duplicate,  // the same cycle within a second of an earlier minimum
};

struct OcRow {
    CycleAssignment cycle;
    OcStatus status = OcStatus::fit;
    std::optional<std::size_t> duplicateOf;  // the earlier minimum's index
    double weight = 0;                       // (sigma_min / sigma)^2, of the minima taken
    std::optional<double> residual;          // days, after the linear fit
    std::optional<double> residualQuadratic; // after the quadratic one
};

struct OcAnalysis {
    std::vector<OcRow> rows;                    // in the minima's order
    std::optional<EphemerisFit> linear, quadratic;
    int taken = 0;                              // minima the fits took
    double oldChiSquare = 0;                    // of the elements on those minima: Σ ((O − C) / σ)²
    int clipRounds = 0;
    // Whether the linear fit is better than the elements: its reduced χ²
    // below the elements' χ² per minimum (the elements have no free parameter).
    bool linearIsBetter() const;
};

// analyseMinima: cycles, O - C, fits.
//
// Given:
//   minima     on the elements' scale
//   elements   the star's (elementsOn)
//   quadratic  fit a quadratic ephemeris too
//   clip       reject the outliers of the highest fit asked, round by round
//              (clippedFit); the linear fit then takes the same minima
// Returned:
//   a row per minimum and the fits (none with too few minima or cycles)
// Notes:
//   Ambiguous cycles and duplicates are never fitted; clipped minima keep
//   their residuals.
OcAnalysis analyseMinima(const std::vector<OcInput>& minima, const Elements& elements, bool quadratic, bool clip);

}  // namespace nocta::oc
