/*
 * Finds a start state from which the engine's own integration follows ERFA's Sun and Moon
 * directions. In fitRecord, referenceSpan supplies the daily targets, fitFree corrects the twelve
 * free numbers by running engineSpan again and again, and spanStats measures the outcome. If the
 * record begins a year file, states shifted along the Moon's path are then compared through
 * yearRecords and yearFileErrors. States and references must be in the mean frame of the record's
 * epoch, or the differences would contain a rotation.
 */
#include "state_fit.hpp"

#include <algorithm>
#include <cmath>
#include <string>


namespace nocta::tools {

namespace {

const double kArcsecPerRadian = 180.0 * 3600.0 / M_PI;

Vec3 unitFrom(const Vec3& from, const Vec3& to) {
    Vec3 d{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    return {d[0] / r, d[1] / r, d[2] / r};
}

// Residuals of a trajectory against the reference: per day the differences of
// the Sun's and the Moon's unit vectors.
std::vector<double> residuals(const std::vector<Directions>& engine, const std::vector<Directions>& ref) {
    // Six numbers a day, Sun before Moon, so a span of 470 days gives 471 × 6 = 2826 rows. The
    // reference must cover at least as many days as the engine span.
    std::vector<double> r;
    r.reserve(engine.size() * 6);
    for (std::size_t d = 0; d < engine.size(); ++d) {
        for (int c = 0; c < 3; ++c) r.push_back(engine[d].sun[c] - ref[d].sun[c]);
        for (int c = 0; c < 3; ++c) r.push_back(engine[d].moon[c] - ref[d].moon[c]);
    }
    return r;
}

// Least-squares solution of J·x = b (J: rows × 12, column-major) by
// Householder QR with column scaling.
std::array<double, 12> leastSquares(std::vector<std::vector<double>> J, std::vector<double> b) {
    const int n = 12;
    const std::size_t m = b.size();
    std::array<double, 12> scale{};
    // The columns belong to positions and velocities of very different size, so each is brought to
    // unit length before the factorisation. A column of zeros keeps the factor 1 to avoid a
    // division by zero.
    for (int j = 0; j < n; ++j) {
        double s = 0;
        for (double v : J[j]) s += v * v;
        scale[j] = s > 0 ? 1.0 / std::sqrt(s) : 1.0;
        for (double& v : J[j]) v *= scale[j];
    }
    for (int k = 0; k < n; ++k) {
        double norm = 0;
        for (std::size_t i = k; i < m; ++i) norm += J[k][i] * J[k][i];
        norm = std::sqrt(norm);
        if (norm == 0) continue;
        // The sign is opposite to the pivot's, so that v[k] adds two magnitudes and loses no
        // digits. A column (3, 4) has alpha = -5 and v = (8, 4), and the reflection turns it into
        // (-5, 0).
        double alpha = J[k][k] > 0 ? -norm : norm;
        std::vector<double> v(m, 0.0);
        for (std::size_t i = k; i < m; ++i) v[i] = J[k][i];
        v[k] -= alpha;
        double vv = 0;
        for (std::size_t i = k; i < m; ++i) vv += v[i] * v[i];
        if (vv == 0) continue;
        // Columns before k already hold zeros from row k down, up to rounding, so the reflection
        // can leave them out.
        for (int j = k; j < n; ++j) {
            double dot = 0;
            for (std::size_t i = k; i < m; ++i) dot += v[i] * J[j][i];
            double f = 2.0 * dot / vv;
            for (std::size_t i = k; i < m; ++i) J[j][i] -= f * v[i];
        }
        // The right-hand side gets the same reflection at once, so the orthogonal factor never has
        // to be stored.
        double dot = 0;
        for (std::size_t i = k; i < m; ++i) dot += v[i] * b[i];
        double f = 2.0 * dot / vv;
        for (std::size_t i = k; i < m; ++i) b[i] -= f * v[i];
    }
    std::array<double, 12> x{};
    // Back substitution runs from the last unknown up, since row k needs the x[j] with j > k.
    // J[j][k] is row k of column j. A zero pivot gives 0 for its unknown instead of a division by
    // zero.
    for (int k = n - 1; k >= 0; --k) {
        double s = b[k];
        for (int j = k + 1; j < n; ++j) s -= J[j][k] * x[j];
        x[k] = J[k][k] != 0 ? s / J[k][k] : 0.0;
    }
    // The system solved was the scaled one, so each unknown takes its column's factor to return to
    // the units of the free numbers.
    for (int j = 0; j < n; ++j) x[j] *= scale[j];
    return x;
}

}  // namespace

EphemerisState stateFromFree(const FreeNumbers& p, const EphemerisConstants& k) {
    const double m2 = k.m[1], m3 = k.m[2], M = k.m[0] + k.m[1] + k.m[2];
    EphemerisState s;
    for (int c = 0; c < 3; ++c) {
        double rE = p[c], vE = p[3 + c], rM = p[6 + c], vM = p[9 + c];
        // Follows from setting the mass-weighted sum of the three positions to zero, with the
        // Earth at Sun + rE and the Moon at Earth + rM. The velocities obey the same relation, so
        // the barycentre stays at rest at the origin.
        s.position[kSun][c] = -((m2 + m3) * rE + m3 * rM) / M;
        s.position[kEarth][c] = s.position[kSun][c] + rE;
        s.position[kMoon][c] = s.position[kEarth][c] + rM;
        s.velocity[kSun][c] = -((m2 + m3) * vE + m3 * vM) / M;
        s.velocity[kEarth][c] = s.velocity[kSun][c] + vE;
        s.velocity[kMoon][c] = s.velocity[kEarth][c] + vM;
    }
    return s;
}

FreeNumbers freeFromReference(const ReferenceState& s, const Matrix3& frame) {
    FreeNumbers p{};
    const Vec3* parts[4] = {&s.earthPosition, &s.earthVelocity, &s.moonPosition, &s.moonVelocity};
    for (int i = 0; i < 4; ++i) {
        // Velocities turn with the same fixed matrix as positions, with no term for a moving
        // frame, because the axes are frozen at one epoch.
        Vec3 v = rotate(frame, *parts[i]);
        for (int c = 0; c < 3; ++c) p[3 * i + c] = v[c];
    }
    return p;
}

std::vector<Directions> referenceSpan(ReducedJD epoch, int days) {
    Matrix3 frame = meanOfDateFrame(epoch);
    std::vector<Directions> out;
    out.reserve(static_cast<std::size_t>(days) + 1);
    // The frame is that of the first day throughout. A frame per day would add precession to the
    // directions, which the engine's trajectory in fixed axes does not have.
    for (int d = 0; d <= days; ++d) out.push_back(referenceDirections(epoch + d, frame));
    return out;
}

std::vector<Directions> engineSpan(const EphemerisState& start, const EphemerisConstants& k, int days) {
    std::vector<Directions> out;
    out.reserve(static_cast<std::size_t>(days) + 1);
    EphemerisState s = start;
    for (int d = 0; d <= days; ++d) {
        // Day 0 is the start state itself, and each later day takes ten steps of 0.1 day. The list
        // has days + 1 entries and lines up with referenceSpan.
        if (d > 0)
            for (int i = 0; i < 10; ++i) rungeKuttaStep(s, k);
        out.push_back({unitFrom(s.position[kEarth], s.position[kSun]), unitFrom(s.position[kEarth], s.position[kMoon])});
    }
    return out;
}

double separationArcsec(const Vec3& a, const Vec3& b) {
    // Half-chord form: accurate for small angles.
    Vec3 d{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    double chord = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Rounding can lift the half chord of opposite vectors just above 1, where asin would return
    // NaN.
    return 2.0 * std::asin(std::min(1.0, chord / 2.0)) * kArcsecPerRadian;
}

EphemerisState unfittedRecord(ReducedJD epoch, const EphemerisConstants& k) {
    return stateFromFree(freeFromReference(referenceState(epoch), meanOfDateFrame(epoch)), k);
}

namespace {

// The errors of each day and body (arcseconds) of a trajectory.
std::vector<double> dayErrors(const std::vector<Directions>& eng, const std::vector<Directions>& ref) {
    std::vector<double> e;
    for (std::size_t d = 0; d < eng.size(); ++d) {
        e.push_back(separationArcsec(eng[d].sun, ref[d].sun));
        e.push_back(separationArcsec(eng[d].moon, ref[d].moon));
    }
    return e;
}

// Gauss–Newton with central differences.
FreeNumbers fitFree(ReducedJD epoch, const EphemerisConstants& k, const std::vector<Directions>& ref) {
    FreeNumbers p = freeFromReference(referenceState(epoch), meanOfDateFrame(epoch));
    // Steps: small against each quantity, large against rounding.
    const double h[4] = {1e-7, 1e-6, 1e-9, 1e-7};
    // The number of rounds is fixed and there is no convergence test. Each round integrates 25
    // trajectories, one at p and two for each of the 12 numbers, and each of them takes 4700
    // steps.
    for (int iter = 0; iter < kFitIterations; ++iter) {
        std::vector<double> r = residuals(engineSpan(stateFromFree(p, k), k, kFitSpanDays), ref);
        std::vector<std::vector<double>> J(12);
        for (int j = 0; j < 12; ++j) {
            FreeNumbers plus = p, minus = p;
            // j / 3 picks the step of the group: Earth position, Earth velocity, Moon position,
            // Moon velocity.
            plus[j] += h[j / 3];
            minus[j] -= h[j / 3];
            std::vector<double> rp = residuals(engineSpan(stateFromFree(plus, k), k, kFitSpanDays), ref);
            std::vector<double> rm = residuals(engineSpan(stateFromFree(minus, k), k, kFitSpanDays), ref);
            J[j].resize(r.size());
            for (std::size_t i = 0; i < r.size(); ++i) J[j][i] = (rp[i] - rm[i]) / (2.0 * h[j / 3]);
        }
        // The correction solves J·dx = -r, which cancels the residuals to first order.
        for (double& v : r) v = -v;
        std::array<double, 12> dx = leastSquares(std::move(J), std::move(r));
        for (int j = 0; j < 12; ++j) p[j] += dx[j];
    }
    return p;
}

// The Moon's geocentric position moved by s AU along its path.
FreeNumbers shiftedAlongPath(FreeNumbers p, double s) {
    Vec3 r{p[6], p[7], p[8]}, v{p[9], p[10], p[11]};
    double rr = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
    double rv = r[0] * v[0] + r[1] * v[1] + r[2] * v[2];
    // Taking out the radial part of the velocity leaves a vector square to the radius, so the
    // shift moves the Moon across the sky and not in distance. With r = (1, 0, 0) and v = (3, 4,
    // 0), t is (0, 4, 0). The velocity itself is left as fitted.
    Vec3 t{v[0] - rv / rr * r[0], v[1] - rv / rr * r[1], v[2] - rv / rr * r[2]};
    double tn = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    for (int c = 0; c < 3; ++c) p[6 + c] += s * t[c] / tn;
    return p;
}

}  // namespace

int yearStartingFrom(int record) {
    // The lookup uses 1 January + 1.0, as yearRecords does. The two must agree, or a record would
    // be tuned for a year that starts from another one.
    for (int year = 1988; year <= 2100; ++year)
        if (startingRecord(julianFromCalendar(1, 1, year) + 1.0).record == record) return year;
    return 0;
}

std::vector<DayRecord> yearRecords(const EphemerisState& start, const EphemerisConstants& k, int year) {
    std::vector<DayRecord> out;
    ReducedJD jan1 = julianFromCalendar(1, 1, year);
    EphemerisState s = start, before;
    int nstep = startingRecord(jan1 + 1.0).nstep;
    for (int n = 1; n <= kYearFileRecords; ++n) {
        out.push_back(integrateDay(s, k, nstep, &before).dayRecord());
        // The next day starts from the state integrateDay leaves in before, rounded as the saved
        // file would hold it. The rounding therefore builds up through the year, and this is what
        // makes tiny shifts of the start state matter.
        s = nocta::roundedAsSaved(before).value_or(EphemerisState{});
        nstep = 20;
    }
    return out;
}

YearErrors yearFileErrors(const std::vector<DayRecord>& records, int year, const Matrix3& frame) {
    YearErrors e;
    ReducedJD jan1 = julianFromCalendar(1, 1, year);
    for (std::size_t n = 0; n < records.size(); ++n) {
        const DayRecord& r = records[n];
        // Record n stands for 1 January + n days. Its right ascension and declination are turned
        // back into a unit vector to be compared with the reference.
        Directions ref = referenceDirections(jan1 + static_cast<double>(n), frame);
        e.sunMax = std::max(e.sunMax, separationArcsec(directionOf(r.sun.ra, r.sun.dec), ref.sun));
        e.moonMax = std::max(e.moonMax, separationArcsec(directionOf(r.moon.ra, r.moon.dec), ref.moon));
    }
    return e;
}

namespace {

FitResult spanStats(const EphemerisState& state, const EphemerisConstants& k, const std::vector<Directions>& ref) {
    FitResult out;
    out.state = state;
    std::vector<double> e = dayErrors(engineSpan(state, k, kFitSpanDays), ref);
    double s2[2] = {0, 0};
    for (std::size_t i = 0; i < e.size(); ++i) {
        // dayErrors alternates Sun and Moon, so even entries belong to the Sun and odd ones to the
        // Moon. Each body has one entry per reference day, hence the division by ref.size() below.
        s2[i % 2] += e[i] * e[i];
        double& m = i % 2 ? out.moonMax : out.sunMax;
        m = std::max(m, e[i]);
    }
    out.sunRms = std::sqrt(s2[0] / static_cast<double>(ref.size()));
    out.moonRms = std::sqrt(s2[1] / static_cast<double>(ref.size()));
    return out;
}

}  // namespace

FitResult fitRecord(ReducedJD epoch, const EphemerisConstants& k, int startsYear) {
    const std::vector<Directions> ref = referenceSpan(epoch, kFitSpanDays);
    FreeNumbers p = fitFree(epoch, k, ref);
    FitResult best = spanStats(stateFromFree(p, k), k, ref);
    if (startsYear == 0) return best;
    // A shift may cost the span a little; it is taken only while the span stays
    // within kSpanLimitArcsec (or within what the unshifted fit reached).
    const double limit = std::max(kSpanLimitArcsec, best.moonMax);
    // With an unshifted Moon maximum of 12 arcseconds the limit is 15, and with 18 it is 18, so
    // the unshifted fit always meets it.
    Matrix3 frame = meanOfDateFrame(epoch);
    double bestYear = yearFileErrors(yearRecords(best.state, k, startsYear), startsYear, frame).moonMax;
    for (int i = 1; i <= 2 * kPathShifts; ++i) {
        int j = (i + 1) / 2 * (i % 2 ? 1 : -1);  // 1, -1, 2, -2, ...
        // Each shift is measured from the fitted p and not from the best state so far, so shifts
        // do not add up. One step of 2.5e-9 AU is about 0.2 arcseconds at the Moon's mean
        // distance.
        EphemerisState candidate = stateFromFree(shiftedAlongPath(p, j * kPathShiftAU), k);
        double year = yearFileErrors(yearRecords(candidate, k, startsYear), startsYear, frame).moonMax;
        // A tie keeps the earlier choice, which is the smaller shift or none. The span is
        // integrated again only for candidates that improve the year file.
        if (year >= bestYear) continue;
        FitResult stats = spanStats(candidate, k, ref);
        if (stats.moonMax > limit) continue;
        best = stats;
        bestYear = year;
    }
    return best;
}

}  // namespace nocta::tools
