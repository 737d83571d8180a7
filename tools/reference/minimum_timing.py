#!/usr/bin/python3
"""Times of minimum of the synthetic light curves of tests/reduction/fixtures,
computed a second way (tests/reduction/reference_timing_test.cpp).

Written from the methods' descriptions (Kwee and van Woerden 1956 with
Deeg 2021's error; the phenomenological eclipse profile of Mikulasek et al.
2015; polynomials about the minimum), with numpy and scipy, sharing no code
with the program:

- KvW: equidistant points (linear interpolation at the median step over
  the span when a step is more than 10% off it); trial at the lowest light;
  5 folds half a point apart, the trial moved to the point nearest T0
  while T0 lies more than a point from it, and folded again from the middle
  of the points below half depth when the folds show no minimum or T0 falls
  outside those points; Z pairs, the fewest any fold allows; folds
  trimmed so that the lowest is central within one; fold times by the
  least-squares line of time on index; a parabola through S(T); sigma =
  sigma_f sqrt(2/A), sigma_f = sqrt(min S / (2 (Z - 1))); the 1956 error.
- model: m = A + B (1 - (1 - exp(1 - cosh((t - T0)/D)))^G), weighted least
  squares (scipy's Levenberg-Marquardt), sigma from (J^T J)^-1 scaled by
  chi^2 / (n - 5).
- poly: the points from the first to the last below half depth (the level
  the median of the outer eighths of the points); a free polynomial of
  degree 4 by weighted linear least squares, T0 where its derivative is 0,
  sigma by propagation of the covariance; a symmetric one of degree 4
  (even powers of t - T0) by nonlinear least squares.

Run:  /usr/bin/python3 tools/reference/minimum_timing.py [--check]
Without --check it prints the table of the test; with it, it prints the
rows the test does not hold and fails then.
"""

from __future__ import annotations

import math
import re
import sys
from pathlib import Path

import numpy as np
from scipy.optimize import least_squares

REPO = Path(__file__).resolve().parents[2]
FIXTURES = REPO / "tests" / "reduction" / "fixtures"
TEST = REPO / "tests" / "reduction" / "reference_timing_test.cpp"
CURVES = ["flux_60s.csv", "mag_120s_one_sided.csv", "flux_uneven.csv", "flux_red_noise.csv", "mag_low_noise.csv"]


def read(name: str):
    rows = [l for l in (FIXTURES / name).read_text().splitlines() if l and not l.startswith("#")]
    header = rows[0].split(",")
    data = np.array([[float(x) for x in r.split(",")] for r in rows[1:]])
    return data[:, 0], data[:, 1], data[:, 2], header[1] == "mag"


def light(v, mag):
    return -v if mag else v


def kvw(t, f):
    d = np.diff(t)
    step = np.median(d)
    if np.any(np.abs(d - step) > 0.1 * step):
        n = int(round((t[-1] - t[0]) / step)) + 1
        tt = np.linspace(t[0], t[-1], n)
        f = np.interp(tt, t, f)
        t = tt
    n = len(t)
    slope, intercept = np.polyfit(np.arange(n, dtype=float), t, 1)

    def settle(i0):
        for _ in range(11):
            r = kvw_folds(t, f, i0, slope, intercept)
            if r is None:
                return None
            nearest = min(max(int(round((r[0] - intercept) / slope)), 0), n - 1)
            if abs(nearest - i0) <= 1:
                break
            i0 = nearest
        return r

    r = settle(int(np.argmin(f)))
    # No minimum in the folds, or T0 outside the deeper half: again from its middle.
    k = max(1, n // 8)
    level = np.median(np.r_[f[:k], f[-k:]])
    below = np.nonzero(f < (level + f.min()) / 2)[0]
    lo, hi = t[min(below[0], np.argmin(f))], t[max(below[-1], np.argmin(f))]
    if r is None or not lo <= r[0] <= hi:
        r = settle(min(max(int(round(((lo + hi) / 2 - intercept) / slope)), 0), n - 1))
    return r


def kvw_folds(t, f, i0, slope, intercept):
    n = len(t)
    folds = 5
    halves = [2 * i0 + k - (folds - 1) // 2 for k in range(folds)]

    def pairs_of(h):
        i = h // 2
        if h % 2 == 0:
            return [(i - j, i + j) for j in range(1, n)]
        return [(i - j + 1, i + j) for j in range(1, n)]

    def allowed(h):
        return sum(1 for lo, hi in pairs_of(h) if lo >= 0 and hi < n)

    z = min(allowed(h) for h in halves)
    s = []
    for h in halves:
        pr = pairs_of(h)[:z]
        s.append(sum((f[lo] - f[hi]) ** 2 for lo, hi in pr))
    low = int(np.argmin(s))
    keep = list(range(folds))
    while abs((low - keep[0]) - (keep[-1] - low)) > 1 and len(keep) > 3 and abs(2 * low - (folds - 1)) >= 4:
        if low - keep[0] > keep[-1] - low:
            keep.pop(0)
        else:
            keep.pop()
    origin = t[i0]
    tau = np.array([intercept + slope * (halves[k] / 2) - origin for k in keep])
    sk = np.array([s[k] for k in keep])
    a, b, c = np.polyfit(tau, sk, 2)
    if not a > 0:
        return None
    t0 = origin - b / (2 * a)
    sigma_f = math.sqrt(sk.min() / (2 * (z - 1)))
    sigma = sigma_f * math.sqrt(2 / a)
    q = (4 * a * c - b * b) / (4 * a * a * (z - 1))
    return t0, sigma, (math.sqrt(q) if q > 0 else None)


def model(t, v, e, mag):
    x0 = t[len(t) // 2]
    tau = t - x0
    lv = light(v, mag)
    i = int(np.argmin(lv))
    level = np.median(np.r_[v[: max(1, len(v) // 8)], v[-max(1, len(v) // 8):]])
    depth = v[i] - level

    def prof(p, x):
        a, b, t0, d, g = p
        u = 1 - np.exp(1 - np.cosh((x - t0) / d))
        return a + b * (1 - np.power(np.clip(u, 0, None), g))

    def res(p):
        return (prof(p, tau) - v) / e

    start = [level, depth, tau[i], (tau[-1] - tau[0]) / 8, 1.0]
    r = least_squares(res, start, method="lm", xtol=1e-15, ftol=1e-15, gtol=1e-15, max_nfev=20000)
    j = r.jac
    cov = np.linalg.inv(j.T @ j) * (r.fun @ r.fun) / (len(t) - 5)
    return x0 + r.x[2], math.sqrt(cov[2, 2])


def core(t, v, e, mag):
    lv = light(v, mag)
    k = max(1, len(t) // 8)
    level = np.median(np.r_[lv[:k], lv[-k:]])
    below = np.nonzero(lv < (level + lv.min()) / 2)[0]
    sl = slice(below[0], below[-1] + 1)
    return t[sl], v[sl], e[sl]


def poly_free(t, v, e, mag, degree=4):
    t, v, e = core(t, v, e, mag)
    tm, h = (t[0] + t[-1]) / 2, (t[-1] - t[0]) / 2
    u = (t - tm) / h
    w = 1 / e
    X = np.vander(u, degree + 1, increasing=True)
    coef, *_ = np.linalg.lstsq(X * w[:, None], v * w, rcond=None)
    r = (X @ coef - v) * w
    cov = np.linalg.inv((X * w[:, None]).T @ (X * w[:, None])) * (r @ r) / (len(t) - degree - 1)
    p = np.polynomial.Polynomial(coef)
    roots = [x.real for x in p.deriv().roots() if abs(x.imag) < 1e-12 and -1 <= x.real <= 1]
    lv = light(v, mag)
    guess = u[int(np.argmin(lv))]
    u0 = min(roots, key=lambda x: abs(x - guess))
    g = np.array([0.0] + [-k * u0 ** (k - 1) / p.deriv(2)(u0) for k in range(1, degree + 1)])
    return tm + h * u0, h * math.sqrt(g @ cov @ g)


def poly_symmetric(t, v, e, mag, degree=4):
    t, v, e = core(t, v, e, mag)
    tm, h = (t[0] + t[-1]) / 2, (t[-1] - t[0]) / 2
    u = (t - tm) / h
    terms = degree // 2 + 1

    def res(p):
        x = u - p[0]
        return (sum(p[k + 1] * x ** (2 * k) for k in range(terms)) - v) / e

    lv = light(v, mag)
    start = np.r_[u[int(np.argmin(lv))], np.polyfit((u - u[int(np.argmin(lv))]) ** 2, v, terms - 1)[::-1]]
    r = least_squares(res, start, method="lm", xtol=1e-15, ftol=1e-15, gtol=1e-15, max_nfev=20000)
    cov = np.linalg.inv(r.jac.T @ r.jac) * (r.fun @ r.fun) / (len(t) - terms - 1)
    return tm + h * r.x[0], h * math.sqrt(cov[0, 0])


def table():
    rows = []
    for name in CURVES:
        t, v, e, mag = read(name)
        t0, s, s56 = kvw(t, light(v, mag))
        rows.append((name, "kvw", t0, s))
        rows.append((name, "model", *model(t, v, e, mag)))
        rows.append((name, "poly_free", *poly_free(t, v, e, mag)))
        rows.append((name, "poly_symmetric", *poly_symmetric(t, v, e, mag)))
    return rows


ROW = re.compile(r'\{"([^"]+)", "([^"]+)", ([0-9.]+), ([0-9.e-]+)\}')


def main() -> int:
    rows = table()
    if "--check" not in sys.argv:
        for name, method, t0, s in rows:
            print(f'    {{"{name}", "{method}", {t0:.9f}, {s:.4e}}},')
        return 0
    held = {(m[1], m[2]): (float(m[3]), float(m[4])) for m in ROW.finditer(TEST.read_text())}
    bad = 0
    for name, method, t0, s in rows:
        h = held.get((name, method))
        if h is None or abs(h[0] - t0) > 1e-8 or abs(h[1] - s) > 1e-3 * s:
            print(f"{name} {method}: the test holds {h}, the reference gives {t0:.9f} {s:.4e}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
