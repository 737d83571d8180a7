#!/usr/bin/python3
"""Hour angle and height of a catalogue star at a moment, apart from nocta,
for tests/dialogues/sexagesimal_fields_test.cpp (`kMoments`).

The star's J2000 place is precessed to the mean equator and equinox of the
moment with ERFA's IAU 1976 precession matrix (eraPmat76); the hour angle is
ERFA's Greenwich mean sidereal time (IAU 1982, UT1 taken as UT) plus the
east longitude minus the right ascension of date; the height is the
geometric altitude seen from the Earth's centre, without refraction.

Run:  /usr/bin/python3 tools/reference/star_moment.py [--check]
(Debian's python3 with python3-erfa.)  It prints each case as the test holds
it: the site and moment, then bet Per's hour angle in hours and height in
degrees to seven decimals, each followed by its sexagesimal split in a
comment; with --check only the cases the test does not hold, and it fails
then.
"""

from __future__ import annotations

import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from held_lines import print_or_check  # noqa: E402

import erfa

TEST = Path(__file__).resolve().parents[2] / "tests" / "dialogues" / "sexagesimal_fields_test.cpp"


def place_of_date(ra_hours: float, dec_degrees: float, jd_ut: float) -> tuple[float, float]:
    """Mean right ascension (radians) and declination (radians) of date."""
    p = erfa.s2c(ra_hours * math.pi / 12, dec_degrees * math.pi / 180)
    # TT - UT of about 70 s moves the precession by far less than 0.01".
    rmatp = erfa.pmat76(jd_ut, 70.0 / 86400)
    ra, dec = erfa.c2s(erfa.rxp(rmatp, p))
    return erfa.anp(ra), dec


def hour_angle_and_height(ra_hours: float, dec_degrees: float, lat: float, lon_east: float,
                          jd_ut: float) -> tuple[float, float]:
    ra, dec = place_of_date(ra_hours, dec_degrees, jd_ut)
    gmst = erfa.gmst82(jd_ut, 0.0)
    ha = erfa.anp(gmst + lon_east * math.pi / 180 - ra)
    phi = lat * math.pi / 180
    h = math.asin(math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(ha))
    return ha * 12 / math.pi, h * 180 / math.pi


def sexagesimal(x: float) -> str:
    a = abs(x)
    d = int(a)
    m = int((a - d) * 60)
    s = ((a - d) * 60 - m) * 60
    return f"{'-' if x < 0 else ''}{d} {m} {s:.2f}"


def jd(y: int, mo: int, d: int, h: int, mi: int, s: float) -> float:
    j1, j2 = erfa.cal2jd(y, mo, d)
    return j1 + j2 + (h + mi / 60 + s / 3600) / 24


BET_PER = (3.13615, 40.95567)  # the bundled catalogue's J2000 place

# the site and moment as the test names them, latitude, east longitude, Julian date of UT
CASES = [
    ("49.5 N 20 E, 15.6.2027 22:01:07.46 UT", 49.5, 20.0, jd(2027, 6, 15, 22, 1, 7.46)),
    ("33.9 S 18.4 E, 31.12.2095 23:00 UT", -33.9, 18.4, jd(2095, 12, 31, 23, 0, 0.0)),
]


def line(case) -> str:
    name, lat, lon, t = case
    ha, h = hour_angle_and_height(*BET_PER, lat, lon, t)
    return f'{{"{name}", {ha:.7f}, {h:.7f}}},  // {sexagesimal(ha)} h, {sexagesimal(h)} degrees'


def main(argv: list[str]) -> int:
    return print_or_check([line(c) for c in CASES], TEST, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
