#!/usr/bin/python3
"""Synthetic light curves of an eclipse whose time of minimum is known.

Two spherical stars with linear limb darkening on a circular orbit: star 1
(radius r1, surface brightness 1) is eclipsed by star 2 (radius r2, surface
brightness j2) at the primary minimum T0.  Radii are in units of the
separation; the projected separation of the centres at phase phi is
sqrt(sin^2 phi + cos^2 i cos^2 phi).  The flux lost is the limb-darkened
intensity of star 1 inside star 2's disc, integrated over 400 annuli.

Noise: Gaussian (sigma per point) and red (an AR(1) series of that sigma
with a correlation time in days); gaps (a stretch without points) and one-
sided coverage (the points end or start at an offset from T0).

Run as a script it writes one curve as CSV (time,flux,error or
time,mag,error); imported, `light_curve(...)` gives the arrays.

    tools/synthetic_eclipse.py --t0 2460300.4 --noise 0.002 --cadence 60 > curve.csv
"""

from __future__ import annotations

import argparse
import math
import sys

import numpy as np


def eclipsed_fraction(delta: np.ndarray, r1: float, r2: float, u: float, annuli: int = 400) -> np.ndarray:
    """The share of star 1's limb-darkened flux hidden by star 2 at centre distance delta."""
    edges = np.linspace(0.0, r1, annuli + 1)
    rho = 0.5 * (edges[1:] + edges[:-1])
    intensity = 1 - u * (1 - np.sqrt(np.clip(1 - (rho / r1) ** 2, 0, 1)))
    weight = intensity * 2 * np.pi * rho * np.diff(edges)
    total = weight.sum()
    d = np.asarray(delta, dtype=float)[:, None]
    r = rho[None, :]
    with np.errstate(invalid="ignore", divide="ignore"):
        cos_a = (r * r + d * d - r2 * r2) / (2 * r * d)
    # The arc of the annulus inside star 2: all of it, none, or 2 alpha.
    share = np.where(cos_a <= -1, 1.0, np.where(cos_a >= 1, 0.0, np.arccos(np.clip(cos_a, -1, 1)) / np.pi))
    share = np.where(d == 0, (r < r2).astype(float), share)
    return (share * weight).sum(axis=1) / total


def light_curve(t: np.ndarray, t0: float, period: float = 1.0, r1: float = 0.15, r2: float = 0.12,
                inclination: float = 88.0, j2: float = 0.6, u: float = 0.6) -> np.ndarray:
    """Normalised flux at times t (1 outside the eclipse)."""
    phi = 2 * np.pi * (t - t0) / period
    i = math.radians(inclination)
    delta = np.sqrt(np.sin(phi) ** 2 + (math.cos(i) * np.cos(phi)) ** 2)
    l1 = 1.0 - u / 3
    l2 = j2 * (r2 / r1) ** 2 * (1.0 - u / 3)
    # Only the primary eclipse is modelled: the front half of the orbit.
    front = np.cos(phi) > 0
    lost = np.where(front, eclipsed_fraction(delta, r1, r2, u), 0.0) * l1
    return (l1 + l2 - lost) / (l1 + l2)


def sample(t0: float, cadence_s: float, before: float, after: float, noise: float, red: float = 0.0,
           red_days: float = 0.01, gap: tuple[float, float] | None = None, seed: int = 1,
           magnitudes: bool = False, jitter: float = 0.0, **shape) -> tuple[np.ndarray, np.ndarray, np.ndarray]:
    """Times, values and errors of one eclipse observed from t0 - before to t0 + after (days)."""
    rng = np.random.default_rng(seed)
    step = cadence_s / 86400
    # The grid starts at a random offset, so that T0 falls anywhere between points.
    start = t0 - before + rng.uniform(0, step)
    t = np.arange(start, t0 + after, step)
    if jitter:
        t = np.sort(t + rng.uniform(-jitter, jitter, t.size) * step)
    if gap:
        t = t[(t < t0 + gap[0]) | (t > t0 + gap[1])]
    flux = light_curve(t, t0, **shape)
    flux = flux + rng.normal(0, noise, t.size) if noise else flux
    if red:
        a = math.exp(-step / red_days)
        e = np.empty(t.size)
        e[0] = rng.normal(0, red)
        for k in range(1, t.size):
            e[k] = a * e[k - 1] + math.sqrt(1 - a * a) * rng.normal(0, red)
        flux = flux + e
    err = np.full(t.size, noise if noise else 1e-4)
    if magnitudes:
        return t, -2.5 * np.log10(flux), 2.5 / math.log(10) * err / flux
    return t, flux, err


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--t0", type=float, default=2460300.4)
    p.add_argument("--cadence", type=float, default=60.0, help="seconds between points")
    p.add_argument("--before", type=float, default=0.08, help="days of points before T0")
    p.add_argument("--after", type=float, default=0.08, help="days of points after T0")
    p.add_argument("--noise", type=float, default=0.002)
    p.add_argument("--red", type=float, default=0.0, help="sigma of the red noise")
    p.add_argument("--red-days", type=float, default=0.01)
    p.add_argument("--gap", type=float, nargs=2, metavar=("FROM", "TO"), help="days from T0 without points")
    p.add_argument("--jitter", type=float, default=0.0, help="uneven cadence: times moved by up to this share of a step")
    p.add_argument("--depth-radius", type=float, default=0.12, help="r2, the eclipsing star's radius")
    p.add_argument("--mag", action="store_true", help="magnitudes, not flux")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    t, v, e = sample(a.t0, a.cadence, a.before, a.after, a.noise, a.red, a.red_days, tuple(a.gap) if a.gap else None,
                     a.seed, a.mag, a.jitter, r2=a.depth_radius)
    out = sys.stdout
    out.write(f"# synthetic eclipse, T0 = {a.t0:.8f}\n")
    out.write("time,%s,error\n" % ("mag" if a.mag else "flux"))
    for x, y, z in zip(t, v, e):
        out.write(f"{x:.8f},{y:.6f},{z:.6f}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
