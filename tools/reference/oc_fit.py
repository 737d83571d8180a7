#!/usr/bin/python3
"""Weighted linear and quadratic ephemerides of synthetic minima computed
with numpy apart from the program, for tests/oc/ephemeris_fit_test.cpp
(`kMinima`, `kLinear`, `kQuadratic`).

Thirty minima of a made-up star: cycles between -1200 and 3400 (primaries
and secondaries at half cycles), times epoch + period E + q E^2 plus
Gaussian noise of each minimum's own sigma (10 to 200 s), from numpy's
generator with a fixed seed.  The times are printed to 1e-8 d, and the fit
takes them as printed.

The fit: numpy.polyfit(E - E0, T - T_first, deg, w=1/sigma, cov=True), E0
the whole cycle nearest the weighted mean of E (weights 1/sigma^2); its
covariance is numpy's, scaled by chi^2 / (N - deg - 1).  The epoch at
cycle 0 and its error from the coefficients and their covariance.

Run:  /usr/bin/python3 tools/reference/oc_fit.py [--check]
It prints the lines the test holds; with --check only those it does not
hold, failing then.
"""

from __future__ import annotations

import sys
from pathlib import Path

import numpy as np

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from held_lines import print_or_check  # noqa: E402

TEST = Path(__file__).resolve().parents[2] / "tests" / "oc" / "ephemeris_fit_test.cpp"

EPOCH, PERIOD, Q = 2452500.58123, 1.19525140, 2.0e-10


def minima() -> list[tuple[float, float, float]]:
    rng = np.random.default_rng(20261221)
    cycles = np.sort(rng.choice(np.arange(-2400, 6800), size=30, replace=False)) / 2.0
    sigmas = rng.uniform(10.0, 200.0, size=30) / 86400.0
    times = EPOCH + PERIOD * cycles + Q * cycles**2 + rng.normal(0.0, sigmas)
    return [(float(c), float(f"{t:.8f}"), float(f"{s:.8f}")) for c, t, s in zip(cycles, times, sigmas)]


def fit(data, degree: int):
    e = np.array([d[0] for d in data])
    t = np.array([d[1] for d in data])
    s = np.array([d[2] for d in data])
    w = 1.0 / s**2
    e0 = float(np.round(np.sum(w * e) / np.sum(w)))
    coefficients, cov = np.polyfit(e - e0, t - t[0], degree, w=1.0 / s, cov=True)
    # numpy's order is the highest power first: turn it to (t0, P[, q]).
    c = coefficients[::-1].copy()
    cov = cov[::-1, ::-1]
    c[0] += t[0]
    g = np.array([1.0, -e0, e0 * e0][: degree + 1])
    at_zero = c[0] - c[1] * e0 + (c[2] * e0 * e0 if degree == 2 else 0.0)
    residual = t - (c[0] + c[1] * (e - e0) + (c[2] * (e - e0) ** 2 if degree == 2 else 0.0))
    chi2 = float(np.sum((residual / s) ** 2))
    return e0, c, cov, at_zero, float(np.sqrt(g @ cov @ g)), chi2


def lines() -> list[str]:
    data = minima()
    out = [f"{{{c:.1f}, {t:.8f}, {s:.8f}}}," for c, t, s in data]
    for degree, name in ((1, "kLinear"), (2, "kQuadratic")):
        e0, c, cov, at_zero, at_zero_sigma, chi2 = fit(data, degree)
        q = f"{c[2]:.6e}, {np.sqrt(cov[2, 2]):.6e}" if degree == 2 else "0.0, 0.0"
        out.append(
            f"const Expected {name}{{{e0:.1f}, {c[0]:.10f}, {np.sqrt(cov[0, 0]):.6e}, {c[1]:.12f}, "
            f"{np.sqrt(cov[1, 1]):.6e}, {cov[0, 1]:.6e}, {at_zero:.10f}, {at_zero_sigma:.6e}, {q}, {chi2:.8f}}};"
        )
    return out


def main(argv: list[str]) -> int:
    return print_or_check(lines(), TEST, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
