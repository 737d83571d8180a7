#!/usr/bin/python3
"""How far the program's times of minimum fall from the truth, and whether
their errors say so: the statistics table of the README ("Timings from
light curves").

For each noise level and cadence, `--eclipses` synthetic eclipses of
tools/synthetic_eclipse.py (flux, white Gaussian noise, 0.08 d of points on
each side of T0, the grid at a random offset) are timed by the built program
(`nocta timing --method all`, the model's bootstrap with `--bootstrap`
samples).  For each method: the bias of T0 (in units of the median error),
the scatter of T0 - truth (seconds), and the standard deviation of the pulls
(T0 - truth) / sigma, which is 1 for errors that can be trusted; for KvW the
same pulls with the 1956 error too, and how often that error was imaginary,
and with the options that suit dense, noisy curves (--folds 21,
--noise-from points); for the model the pulls of its covariance and
bootstrap errors apart.  Eclipses a method could not time are counted.

Run:  /usr/bin/python3 tools/timing_statistics.py [--nocta build/src/app/nocta] [--eclipses 500]
(a few minutes with 500 eclipses).
"""

from __future__ import annotations

import argparse
import csv
import io
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
from synthetic_eclipse import sample  # noqa: E402

REPO = Path(__file__).resolve().parents[1]
NOISES = [0.0005, 0.002, 0.008]
CADENCES = [30, 120]


def run(nocta: str, noise: float, cadence: float, count: int, bootstrap: int, options=("--method", "all")):
    truths = {}
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        rng = np.random.default_rng(int(noise * 1e6) + cadence)
        for k in range(count):
            t0 = 2460300.3 + rng.uniform(0, 0.2)
            t, v, e = sample(t0, cadence, 0.08, 0.08, noise, seed=int(rng.integers(1 << 30)))
            path = Path(tmp) / f"e{k}.csv"
            with path.open("w") as f:
                f.write("time,flux,error\n")
                for x, y, z in zip(t, v, e):
                    f.write(f"{x:.8f},{y:.7f},{z:.7f}\n")
            files.append(str(path))
            truths[str(path)] = t0
        out = subprocess.run([nocta, "--data-dir", tmp + "/data", "timing", *files, *options,
                              "--bootstrap", str(bootstrap), "--format", "csv"],
                             capture_output=True, text=True)
        if out.returncode not in (0, 1):
            raise SystemExit(out.stderr)
    rows = list(csv.DictReader(io.StringIO(out.stdout)))
    return rows, truths


def stats(rows, truths, method, sigma_key):
    d, s = [], []
    undefined = 0
    for r in rows:
        if r["method"] != method:
            continue
        if not r[sigma_key]:
            undefined += 1
            continue
        d.append(float(r["t_min"]) - truths[r["file"]])
        s.append(float(r[sigma_key]))
    d, s = np.array(d), np.array(s)
    pull = d / s
    return dict(n=len(d), bias=np.mean(d) / np.median(s), scatter=np.std(d) * 86400,
                sigma=np.median(s) * 86400, pull=np.std(pull), undefined=undefined)


def main() -> int:
    p = argparse.ArgumentParser()
    p.add_argument("--nocta", default=str(REPO / "build" / "src" / "app" / "nocta"))
    p.add_argument("--eclipses", type=int, default=500)
    p.add_argument("--bootstrap", type=int, default=200)
    a = p.parse_args()
    print("| method (error) | noise | cadence | eclipses | bias (sigma) | scatter (s) | median sigma (s) | std of pulls |")
    print("|---|---|---|---|---|---|---|---|")
    # (label, options of the run, method, error field)
    variants = [("KvW (Deeg)", None, "kvw", "sigma_days"), ("KvW (1956)", None, "kvw", "sigma_kvw_1956_days"),
                ("KvW (Deeg), --noise-from points", ("--noise-from", "points"), "kvw", "sigma_days"),
                ("KvW (Deeg), --folds 21", ("--folds", "21"), "kvw", "sigma_days"),
                ("KvW (Deeg), --folds 21 --noise-from points", ("--folds", "21", "--noise-from", "points"), "kvw",
                 "sigma_days"),
                ("KvW (1956), --folds 21", ("--folds", "21"), "kvw", "sigma_kvw_1956_days"),
                ("model (covariance)", None, "model", "sigma_covariance_days"),
                ("model (bootstrap)", None, "model", "sigma_bootstrap_days"),
                ("poly (symmetric, 4)", None, "poly", "sigma_days")]
    results = {}
    for label, options, method, key in variants:
        for noise in NOISES:
            for cadence in CADENCES:
                run_key = (options, noise, cadence)
                if run_key not in results:
                    results[run_key] = run(a.nocta, noise, cadence, a.eclipses, a.bootstrap,
                                           options or ("--method", "all"))
                rows, truths = results[run_key]
                st = stats(rows, truths, method, key)
                missing = a.eclipses - st["n"] - st["undefined"]
                extra = "".join([f", {st['undefined']} imaginary" if st["undefined"] else "",
                                 f", {missing} not timed" if missing else ""])
                print(f"| {label} | {noise} | {cadence} s | {st['n']}{extra} | {st['bias']:+.3f} | "
                      f"{st['scatter']:.2f} | {st['sigma']:.2f} | {st['pull']:.2f} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
