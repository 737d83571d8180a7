#!/usr/bin/python3
"""Which minima of the hand-checked night a site's horizon leaves
(tests/cli/planner_test.cpp, MinimaPlanner.AHorizonHeldAgainstAstropy).

The star is tools/reference/minima_rules.py's Test Cep (RA 2h, Dec +80,
J2000) at the bundled site (49.5 N, 20 E) on the night of 12 January 2027;
under --rule mid its minima 2000.0 and 2000.5 fall at JD 2461418.21402 and
2461418.47402.  astropy (geometric, no refraction) gives the star's altitude
and azimuth at each; a horizon of sites.toml is linear between its points
and across north from the last to the first; a minimum is listed when the
star stands above the horizon there.  Each case is a horizon and the cycles
it lists; the star's place is J2000 (as the planner's altitudes take it),
so a horizon here keeps a few degrees from the altitudes it separates.

Run:  /usr/bin/python3 tools/reference/horizon_minima.py [--check]
With --check it prints only the cases the test does not hold, failing then.
"""

from __future__ import annotations

import re
import sys
import warnings
from pathlib import Path

warnings.simplefilter("ignore")
import astropy.units as u  # noqa: E402
from astropy.coordinates import AltAz, EarthLocation, SkyCoord  # noqa: E402
from astropy.time import Time  # noqa: E402
from astropy.utils import iers  # noqa: E402

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"

TEST = Path(__file__).resolve().parents[2] / "tests" / "cli" / "planner_test.cpp"
MINIMA = [("2000.0", 2461418.21402), ("2000.5", 2461418.47402)]
CASES = [
    "[[0, 54]]",
    "[[20, 65], [30, 0], [340, 0], [350, 65]]",
    "[[0, 30]]",
    "[[0, 70]]",
]


def horizon_altitude(points: list[list[float]], azimuth: float) -> float:
    points = sorted(points)
    if len(points) == 1:
        return points[0][1]
    for k, (az, alt) in enumerate(points):
        nxt = points[(k + 1) % len(points)]
        span = (nxt[0] - az) % 360
        along = (azimuth - az) % 360
        if along <= span:
            return alt + (nxt[1] - alt) * along / span
    raise AssertionError("no span holds the azimuth")


def listed(horizon: str) -> str:
    points = [[float(v) for v in p.split(",")] for p in re.findall(r"\[([^\[\]]+)\]", horizon)]
    site = EarthLocation(lat=49.5 * u.deg, lon=20 * u.deg, height=0 * u.m)
    star = SkyCoord(ra=30 * u.deg, dec=80 * u.deg, frame="fk5", equinox="J2000")
    shown = []
    for cycle, jd in MINIMA:
        place = star.transform_to(AltAz(obstime=Time(jd, format="jd", scale="utc"), location=site))
        if place.alt.deg > horizon_altitude(points, place.az.deg):
            shown.append(cycle)
    return " ".join(shown)


def main() -> int:
    check = "--check" in sys.argv[1:]
    held = dict(re.findall(r'\{"(\[\[[^"]*\]\])", "([0-9. ]*)"\}', TEST.read_text()))
    failed = 0
    for horizon in CASES:
        line = f'{{"{horizon}", "{listed(horizon)}"}}'
        if not check:
            print(line)
        elif held.get(horizon) != listed(horizon):
            print(f"{TEST.name} does not hold {line} (it holds {held.get(horizon)!r})")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
