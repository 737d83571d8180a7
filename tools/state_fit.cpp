#include "state_fit.hpp"

#include <algorithm>
#include <cmath>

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
        double alpha = J[k][k] > 0 ? -norm : norm;
        std::vector<double> v(m, 0.0);
        for (std::size_t i = k; i < m; ++i) v[i] = J[k][i];
        v[k] -= alpha;
        double vv = 0;
        for (std::size_t i = k; i < m; ++i) vv += v[i] * v[i];
        if (vv == 0) continue;
        for (int j = k; j < n; ++j) {
            double dot = 0;
            for (std::size_t i = k; i < m; ++i) dot += v[i] * J[j][i];
            double f = 2.0 * dot / vv;
            for (std::size_t i = k; i < m; ++i) J[j][i] -= f * v[i];
        }
        double dot = 0;
        for (std::size_t i = k; i < m; ++i) dot += v[i] * b[i];
        double f = 2.0 * dot / vv;
        for (std::size_t i = k; i < m; ++i) b[i] -= f * v[i];
    }
    std::array<double, 12> x{};
    for (int k = n - 1; k >= 0; --k) {
        double s = b[k];
        for (int j = k + 1; j < n; ++j) s -= J[j][k] * x[j];
        x[k] = J[k][k] != 0 ? s / J[k][k] : 0.0;
    }
    for (int j = 0; j < n; ++j) x[j] *= scale[j];
    return x;
}

}  // namespace

EphemerisState stateFromFree(const FreeNumbers& p, const EphemerisConstants& k) {
    const double m2 = k.m[1], m3 = k.m[2], M = k.m[0] + k.m[1] + k.m[2];
    EphemerisState s;
    for (int c = 0; c < 3; ++c) {
        double rE = p[c], vE = p[3 + c], rM = p[6 + c], vM = p[9 + c];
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
        Vec3 v = rotate(frame, *parts[i]);
        for (int c = 0; c < 3; ++c) p[3 * i + c] = v[c];
    }
    return p;
}

std::vector<Directions> referenceSpan(ReducedJD epoch, int days) {
    Matrix3 frame = meanOfDateFrame(epoch);
    std::vector<Directions> out;
    out.reserve(static_cast<std::size_t>(days) + 1);
    for (int d = 0; d <= days; ++d) out.push_back(referenceDirections(epoch + d, frame));
    return out;
}

std::vector<Directions> engineSpan(const EphemerisState& start, const EphemerisConstants& k, int days) {
    std::vector<Directions> out;
    out.reserve(static_cast<std::size_t>(days) + 1);
    EphemerisState s = start;
    for (int d = 0; d <= days; ++d) {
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
    return 2.0 * std::asin(std::min(1.0, chord / 2.0)) * kArcsecPerRadian;
}

EphemerisState unfittedRecord(ReducedJD epoch, const EphemerisConstants& k) {
    return stateFromFree(freeFromReference(referenceState(epoch), meanOfDateFrame(epoch)), k);
}

FitResult fitRecord(ReducedJD epoch, const EphemerisConstants& k) {
    const std::vector<Directions> ref = referenceSpan(epoch, kFitSpanDays);
    FreeNumbers p = freeFromReference(referenceState(epoch), meanOfDateFrame(epoch));
    // Central-difference steps: small against each quantity, large against rounding.
    const double h[4] = {1e-7, 1e-6, 1e-9, 1e-7};
    for (int iter = 0; iter < kFitIterations; ++iter) {
        std::vector<double> r = residuals(engineSpan(stateFromFree(p, k), k, kFitSpanDays), ref);
        std::vector<std::vector<double>> J(12);
        for (int j = 0; j < 12; ++j) {
            FreeNumbers plus = p, minus = p;
            plus[j] += h[j / 3];
            minus[j] -= h[j / 3];
            std::vector<double> rp = residuals(engineSpan(stateFromFree(plus, k), k, kFitSpanDays), ref);
            std::vector<double> rm = residuals(engineSpan(stateFromFree(minus, k), k, kFitSpanDays), ref);
            J[j].resize(r.size());
            for (std::size_t i = 0; i < r.size(); ++i) J[j][i] = (rp[i] - rm[i]) / (2.0 * h[j / 3]);
        }
        for (double& v : r) v = -v;
        std::array<double, 12> dx = leastSquares(std::move(J), std::move(r));
        for (int j = 0; j < 12; ++j) p[j] += dx[j];
    }
    FitResult out;
    out.state = stateFromFree(p, k);
    std::vector<Directions> eng = engineSpan(out.state, k, kFitSpanDays);
    double ss = 0, sm = 0;
    for (std::size_t d = 0; d < eng.size(); ++d) {
        double es = separationArcsec(eng[d].sun, ref[d].sun), em = separationArcsec(eng[d].moon, ref[d].moon);
        ss += es * es;
        sm += em * em;
        out.sunMax = std::max(out.sunMax, es);
        out.moonMax = std::max(out.moonMax, em);
    }
    out.sunRms = std::sqrt(ss / static_cast<double>(eng.size()));
    out.moonRms = std::sqrt(sm / static_cast<double>(eng.size()));
    return out;
}

}  // namespace nocta::tools
