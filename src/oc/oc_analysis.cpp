/*
 * Analyses timed minima against a star's elements. analyseMinima gives the minima their cycles,
 * sets ambiguous and duplicate ones aside, clips outliers on request, fits the rest and writes
 * residuals and weights back to the rows. The passes depend on this order, as each works on what
 * the one before it left. Position k in points and rejected leads to its row through fitted[k].
 */
#include "oc/oc_analysis.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace nocta::oc {

namespace {

// Full and reduced Julian dates.
constexpr double kReducedOffset = kJulianDateOffset;
// Two timings of one cycle within a second are one timing given twice.
constexpr double kDuplicateDays = 1.0 / 86400.0;

}  // namespace

std::optional<Elements> elementsOn(const CatalogueEntry& star, TimeScale scale, const TimingPlace& place) {
    const LinearEphemeris& e = star.ephemeris;
    if (!e.complete()) return std::nullopt;
    // onScale works on full Julian dates, so the offset goes on first. Period and phase are passed
    // on unchanged.
    const std::optional<double> epoch = onScale(e.epoch + kReducedOffset, TimeScale::hjdUtc, scale, place);
    if (!epoch) return std::nullopt;
    return Elements{*epoch, e.period, e.secondaryPhase};
}

bool OcAnalysis::linearIsBetter() const {
    return linear && taken > 0 && linear->reducedChiSquare() < oldChiSquare / taken;
}

OcAnalysis analyseMinima(const std::vector<OcInput>& minima, const Elements& elements, bool quadratic, bool clip) {
    OcAnalysis out;
    out.rows.resize(minima.size());
    std::vector<std::size_t> fitted;  // indices of the minima the fits may take
    std::unordered_map<double, std::vector<std::size_t>> ofCycle;  // of those, by cycle
    for (std::size_t i = 0; i < minima.size(); ++i) {
        OcRow& row = out.rows[i];
        // The dereference needs a finite time and a positive period, without which assignCycle
        // returns nothing.
        row.cycle = *assignCycle(minima[i].time, minima[i].type, elements);
        if (row.cycle.ambiguous) {
            row.status = OcStatus::ambiguous;
            continue;
        }
        // Cycle numbers are whole or end in .5, which a double holds exactly, so they can serve as
        // keys; primaries and secondaries get separate lists.
        std::vector<std::size_t>& same = ofCycle[row.cycle.cycle];
        for (std::size_t j : same)
            if (std::fabs(minima[j].time - minima[i].time) < kDuplicateDays) {
                row.status = OcStatus::duplicate;
                row.duplicateOf = j;
                break;
            }
        // A duplicate does not join the list, so later timings are compared with accepted ones.
        if (row.status != OcStatus::fit) continue;
        fitted.push_back(i);
        same.push_back(i);
    }

    std::vector<FitPoint> points;
    for (std::size_t i : fitted) points.push_back({out.rows[i].cycle.phaseCycle, minima[i].time, minima[i].sigma});
    // Clipping by the highest fit asked; the other fit takes the same minima.
    std::vector<bool> rejected(points.size(), false);
    if (clip) {
        const ClippedFit c = clippedFit(points, quadratic);
        rejected = c.rejected;
        out.clipRounds = c.rounds;
    }
    std::vector<FitPoint> kept;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (rejected[k]) {
            out.rows[fitted[k]].status = OcStatus::clipped;
            continue;
        }
        kept.push_back(points[k]);
        // An O - C of 0.002 days with sigma 0.001 adds 4.
        out.oldChiSquare += std::pow(out.rows[fitted[k]].cycle.oMinusC / points[k].sigma, 2);
    }
    out.taken = static_cast<int>(kept.size());
    out.linear = fitEphemeris(kept, false);
    if (quadratic) out.quadratic = fitEphemeris(kept, true);

    double best = 0;
    // Zero stands for no sigma seen yet, which works because sigmas are positive.
    for (std::size_t k = 0; k < points.size(); ++k)
        if (!rejected[k]) best = best == 0 ? points[k].sigma : std::min(best, points[k].sigma);
    for (std::size_t k = 0; k < points.size(); ++k) {
        OcRow& row = out.rows[fitted[k]];
        // Against a best sigma of 0.001, a sigma of 0.002 weighs 0.25; a clipped minimum keeps
        // weight 0.
        if (!rejected[k]) row.weight = std::pow(best / points[k].sigma, 2);
        if (out.linear) row.residual = points[k].time - out.linear->at(points[k].cycle);
        if (out.quadratic) row.residualQuadratic = points[k].time - out.quadratic->at(points[k].cycle);
    }
    return out;
}

}  // namespace nocta::oc
