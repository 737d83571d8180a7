#!/usr/bin/python3
"""The Moon's illuminated fraction at the middle of a night, from ERFA, for
tests/cli/night_test.cpp (`kIllumination`).

`nocta night` gives the fraction at the Sun's lower culmination (its
meridian transit of the date plus 12 hours).  Here that moment is found
from ERFA's Sun (the transit: the Greenwich apparent sidereal time less the
site's west longitude equal to the Sun's apparent right ascension, by
iteration), and the fraction then from ERFA's geocentric Moon (eraMoon98)
and Sun (eraEpv00): the elongation psi of the Moon from the Sun, the phase
angle i with tan i = R sin psi / (d - R cos psi) (R, d the Sun's and the
Moon's distances) and k = (1 + cos i) / 2.  Light time and aberration are
left out (under 0.0003 in k).

Run:  /usr/bin/python3 tools/reference/moon_illumination.py [--check]
It prints each case as the test holds it, k to four decimals; with --check
only the cases the test does not hold, and it fails then.
"""

from __future__ import annotations

import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from held_lines import print_or_check  # noqa: E402

import erfa
import numpy as np

TEST = Path(__file__).resolve().parents[2] / "tests" / "cli" / "night_test.cpp"

# date, latitude, east longitude: the sites and nights of the test.
CASES = [
    ("2026-03-02", 49.5, 20.0),      # the night before the total lunar eclipse of 3 March 2026
    ("2026-08-12", 49.5, 20.0),      # the evening of the total solar eclipse of 12 August 2026
    ("2026-12-20", 49.5, 20.0),      # a waxing gibbous Moon
    ("2027-01-12", 49.5, 20.0),
    ("2027-03-15", 35.2, -111.7),    # Flagstaff
    ("2026-06-21", -33.9, 18.4),     # Cape Town
]

TT_MINUS_UT = 69.2 / 86400.0  # days, near enough for the Sun's and the Moon's places


def tt(jd: float) -> tuple[float, float]:
    return 2400000.5, jd - 2400000.5 + TT_MINUS_UT


def sun_geocentric(jd: float) -> np.ndarray:
    pvh, _ = erfa.epv00(*tt(jd))
    return -pvh[0]  # AU, the Sun from the Earth's centre


def moon_geocentric(jd: float) -> np.ndarray:
    return erfa.moon98(*tt(jd))[0]  # AU


def transit(date0: float, east: float) -> float:
    """The Sun's meridian transit nearest the local noon of the date, a Julian date of UT."""
    t = date0 + 0.5 - east / 360.0
    for _ in range(6):
        d1, d2 = tt(t)
        s = sun_geocentric(t)
        # The equator and equinox of date: the true place through the
        # precession-nutation matrix.
        r = erfa.pnm06a(d1, d2)
        sd = r @ s
        ra = math.atan2(sd[1], sd[0])
        gast = erfa.gst06a(2400000.5, t - 2400000.5, d1, d2)
        hour_angle = (gast + math.radians(east) - ra + math.pi) % (2 * math.pi) - math.pi
        t -= hour_angle / (2 * math.pi) * 0.99727
    return t


def illuminated_fraction(jd: float) -> float:
    s = sun_geocentric(jd)
    m = moon_geocentric(jd)
    big_r, d = np.linalg.norm(s), np.linalg.norm(m)
    psi = math.acos(np.dot(s, m) / (big_r * d))
    i = math.atan2(big_r * math.sin(psi), d - big_r * math.cos(psi))
    return (1 + math.cos(i)) / 2


def line(case) -> str:
    date, lat, east = case
    y, mo, d = (int(x) for x in date.split("-"))
    date0 = sum(erfa.cal2jd(y, mo, d))
    k = illuminated_fraction(transit(date0, east) + 0.5)
    return f'{{"{date}", {lat}, {east}, {k:.4f}}},'


def main(argv: list[str]) -> int:
    return print_or_check([line(c) for c in CASES], TEST, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
