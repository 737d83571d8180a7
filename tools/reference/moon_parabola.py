#!/usr/bin/python3
"""How far the Moon's daily parabola strays from the Moon between samples
(tests/ephemeris/erfa/moon_sky_test.cpp, the `parabolaArcsec` of each year).

A day record holds the parabola through the Moon's right ascension and
declination at -1, 0 and +1 days from 0h UT.  Built here from ERFA's own
geometric Moon (eraMoon98, TT taken as UT: a minute of time changes nothing
here) for every day of a year, the parabola is evaluated at x = 0.25 and
0.5 days (and -0.25, -0.5, which give the same by symmetry of the
interpolation) and compared on the sky with the Moon at that moment.  The
largest angle of the year is the parabola's own share of the error of
`moonPlaceAt` for a moment within half a day of its record's 0h UT; the
year file's errors at the samples come on top, times the Lagrange weights
(|L-1| + |L0| + |L+1| = 1.25 at |x| = 0.5).

Run:  /usr/bin/python3 tools/reference/moon_parabola.py [--check]
(Debian's python3 with python3-erfa; a few seconds.)  With --check it
prints only the years whose value the test does not hold, and fails then.
"""

from __future__ import annotations

import math
import re
import sys
from pathlib import Path

import erfa

TEST = Path(__file__).resolve().parents[2] / "tests" / "ephemeris" / "erfa" / "moon_sky_test.cpp"
YEARS = (2026, 2099)


def moon(ut: float) -> tuple[float, float]:
    """Right ascension (hours, 0..24) and declination (degrees) of ERFA's Moon."""
    p = erfa.moon98(2400000.0, ut)["p"]
    ra = math.atan2(p[1], p[0]) * 12 / math.pi % 24
    dec = math.degrees(math.atan2(p[2], math.hypot(p[0], p[1])))
    return ra, dec


def unit(ra: float, dec: float) -> tuple[float, float, float]:
    a, d = ra * math.pi / 12, math.radians(dec)
    return math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d)


def angle_arcsec(u, v) -> float:
    cross = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    dot = sum(a * b for a, b in zip(u, v))
    return math.degrees(math.atan2(math.hypot(*cross), dot)) * 3600


def largest_remainder(year: int) -> float:
    jan1 = float(erfa.cal2jd(year, 1, 1)[0] + erfa.cal2jd(year, 1, 1)[1] - 2400000.0)
    worst = 0.0
    for n in range(366):
        c = jan1 + n
        samples = [moon(c + d) for d in (-1, 0, 1)]
        ra = [s[0] for s in samples]
        dec = [s[1] for s in samples]
        # Carried across 0h as the records carry it.
        for i in (1, 2):
            if ra[i] - ra[i - 1] < -12:
                for j in range(i, 3):
                    ra[j] += 24
        for x in (0.25, 0.5, -0.25, -0.5):
            # Lagrange weights of the samples at -1, 0, +1.
            w = (x * (x - 1) / 2, 1 - x * x, x * (x + 1) / 2)
            ra_x = sum(a * b for a, b in zip(w, ra))
            dec_x = sum(a * b for a, b in zip(w, dec))
            worst = max(worst, angle_arcsec(unit(ra_x, dec_x), unit(*moon(c + x))))
    return worst


def main(argv: list[str]) -> int:
    values = {year: largest_remainder(year) for year in YEARS}
    if argv and argv[0] == "--check":
        held = {int(y): float(p) for y, p in re.findall(r"YearCase\{(\d+), [\d.]+, ([\d.]+)\}", TEST.read_text())}
        bad = 0
        for year, value in values.items():
            if held.get(year) is None or abs(held[year] - value) > 0.05:
                print(f"{year}: the parabola's largest remainder is {value:.1f}\", the test holds {held.get(year)}")
                bad += 1
        return 1 if bad else 0
    for year, value in values.items():
        print(f"{year}: the parabola strays at most {value:.1f}\" within half a day of its 0h UT")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
