#!/usr/bin/python3
"""The Moon's age and the Greenwich mean sidereal time of `nocta night`, from
astropy, for tests/cli/night_test.cpp (`kMoonAgeAndSiderealTime`).

`nocta night` gives `sidereal_time`, the Greenwich mean sidereal time at
0h UT of the date (IAU 2006, UT1 taken as UTC), and `moon_age`, the days
since the last new Moon at 0h UT of the next day.  Here the sidereal time
is astropy's `Time.sidereal_time("mean", "greenwich", model="IAU2006")`
with UT1 - UTC set to 0, and the new Moon the last moment before that 0h at
which the Moon's and the Sun's apparent geocentric ecliptic longitudes
(astropy's GeocentricTrueEcliptic of date) are equal, found by bisection
(scipy's brentq) on the longitude difference.

Run:  /usr/bin/python3 tools/reference/moon_age_sidereal.py [--check]
It prints each case as the test holds it (hours to 6 decimals, days to 4);
with --check only the cases the test does not hold, and it fails then.
"""

from __future__ import annotations

import math
import sys
import warnings
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from held_lines import print_or_check  # noqa: E402

import astropy.units as u
from astropy.coordinates import GeocentricTrueEcliptic, get_body, get_sun
from astropy.time import Time
from astropy.utils import iers
from scipy.optimize import brentq

iers.conf.auto_download = False  # offline: no table is fetched
warnings.simplefilter("ignore")   # dates beyond the bundled IERS table

TEST = Path(__file__).resolve().parents[2] / "tests" / "cli" / "night_test.cpp"

# The dates of the test: the served span's ends, a date after and one just
# before a new Moon (2027-01-07 20:24 UT, 2027-02-06 15:56 UT), full Moons.
DATES = [
    "1988-01-01",
    "2000-01-01",
    "2026-03-02",
    "2027-01-06",
    "2027-01-07",
    "2027-02-05",
    "2027-01-12",
    "2050-06-15",
    "2099-12-30",
]

SYNODIC_MONTH = 29.530589  # days, the mean interval of the new Moons


def elongation(jd: float) -> float:
    """The Moon's apparent ecliptic longitude less the Sun's, degrees in [0, 360)."""
    t = Time(jd, format="jd", scale="utc")
    frame = GeocentricTrueEcliptic(equinox=t)
    moon = get_body("moon", t).transform_to(frame).lon.to_value(u.deg)
    sun = get_sun(t).transform_to(frame).lon.to_value(u.deg)
    return (moon - sun) % 360.0


def moon_age(jd: float) -> float:
    """Days since the last new Moon before the Julian date (UTC)."""
    guess = jd - elongation(jd) / 360.0 * SYNODIC_MONTH
    # The difference as a signed angle near the guess, which is within a
    # day or so of the root.
    signed = lambda t: (elongation(t) + 180.0) % 360.0 - 180.0
    new_moon = brentq(signed, guess - 1.5, guess + 1.5, xtol=1e-7)
    if new_moon > jd:  # the guess fell on the next new Moon
        guess -= SYNODIC_MONTH
        new_moon = brentq(signed, guess - 1.5, guess + 1.5, xtol=1e-7)
    return jd - new_moon


def gmst_hours(jd: float) -> float:
    t = Time(jd, format="jd", scale="utc")
    t.delta_ut1_utc = 0.0
    return t.sidereal_time("mean", "greenwich", model="IAU2006").to_value(u.hourangle)


def line(date: str) -> str:
    jd0 = Time(date, scale="utc").jd
    return f'{{"{date}", {gmst_hours(jd0):.6f}, {moon_age(jd0 + 1.0):.4f}}},'


def main(argv: list[str]) -> int:
    return print_or_check([line(d) for d in DATES], TEST, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
