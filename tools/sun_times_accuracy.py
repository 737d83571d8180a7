#!/usr/bin/python3
"""How far the Sun's times of `nocta night` lie from ERFA's, by latitude.

For each latitude (north, at 20 degrees east) and every third date of a
year, the program's sunrise, sunset and the six twilight passages are held
against the moments ERFA's Sun crosses the same geometric altitudes
(-0.8333 degrees for rise and set, -6, -12, -18): the Sun's geocentric
place from eraEpv00 through the true equator and equinox of date
(eraPnm06a), the Greenwich apparent sidereal time (eraGst06a, UT1 taken as
UTC, TT = UTC + 69.184 s), the crossing found by bisection within an hour
of the program's time.  An event one side gives and the other does not
(near the latitude where the Sun stops crossing that altitude) is counted
apart.  It prints the largest and the rms difference per latitude, minutes.

Run:  /usr/bin/python3 tools/sun_times_accuracy.py [PROGRAM] [YEAR]
      (default build/src/app/nocta, 2026; a scratch data directory is used)
"""

from __future__ import annotations

import json
import math
import subprocess
import sys
import tempfile
from datetime import date, datetime, timedelta, timezone
from pathlib import Path

import erfa
import numpy as np
from scipy.optimize import brentq

ROOT = Path(__file__).resolve().parents[1]
LATITUDES = [0, 20, 40, 50, 55, 60, 62, 64, 66, 68, 70]
EAST = 20.0
EVENTS = {
    "sunrise": -0.8333333, "sunset": -0.8333333,
    "civil_dusk": -6.0, "civil_dawn": -6.0,
    "nautical_dusk": -12.0, "nautical_dawn": -12.0,
    "astronomical_dusk": -18.0, "astronomical_dawn": -18.0,
}
TT_MINUS_UTC = 69.184 / 86400.0


def sun_altitude(jd: float, lat: float) -> float:
    tt2 = jd - 2400000.5 + TT_MINUS_UTC
    pvh, _ = erfa.epv00(2400000.5, tt2)
    sun = erfa.pnm06a(2400000.5, tt2) @ (-pvh[0])
    ra, dec = math.atan2(sun[1], sun[0]), math.asin(sun[2] / np.linalg.norm(sun))
    gast = erfa.gst06a(2400000.5, jd - 2400000.5, 2400000.5, tt2)
    h = gast + math.radians(EAST) - ra
    phi = math.radians(lat)
    return math.degrees(math.asin(math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(h)))


def julian(iso: str) -> float:
    t = datetime.strptime(iso, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=timezone.utc)
    return 2440587.5 + t.timestamp() / 86400.0


def main(argv: list[str]) -> int:
    program = argv[0] if argv else str(ROOT / "build/src/app/nocta")
    year = int(argv[1]) if len(argv) > 1 else 2026
    print(f"nocta night against ERFA, {year}, {EAST} E; minutes")
    print("latitude  events  one side only  rise/set largest  rms  twilights largest  rms")
    with tempfile.TemporaryDirectory() as scratch:
        for lat in LATITUDES:
            diffs, lone = {"rise": [], "twilight": []}, 0
            day = date(year, 1, 1)
            while day.year == year:
                out = subprocess.run([program, "--data-dir", scratch + "/data", "night", day.isoformat(),
                                      "--lat", str(lat), "--lon", str(EAST), "--tz", "UTC", "--format", "json"],
                                     capture_output=True, text=True, check=True).stdout
                n = json.loads(out)
                for key, alt in EVENTS.items():
                    if n[key] is None:
                        continue
                    t = julian(n[key])
                    f = lambda x: sun_altitude(x, lat) - alt
                    a, b = t - 1 / 24, t + 1 / 24
                    if f(a) * f(b) > 0:
                        lone += 1
                        continue
                    kind = "rise" if key in ("sunrise", "sunset") else "twilight"
                    diffs[kind].append((t - brentq(f, a, b, xtol=1e-7)) * 1440.0)
                day += timedelta(days=3)
            r, w = (np.abs(np.array(diffs[k])) for k in ("rise", "twilight"))
            print(f"{lat:8}  {len(r) + len(w):6}  {lone:13}  {r.max():16.1f}  {math.sqrt((r**2).mean()):4.2f}"
                  f"  {w.max():17.1f}  {math.sqrt((w**2).mean()):4.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
