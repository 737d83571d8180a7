#!/usr/bin/python3
"""The BJD_TDB that `nocta star` gives for stars of the bundled catalogue, for
tests/cli/star_test.cpp (`kBarycentric`), computed with astropy apart from
the program.

Each case names a star of data/KATALOG.DAT, whose J2000 right ascension
(columns 11-19, hours) and declination (20-28, degrees) are read here, a
moment of UTC (ISO 8601, as the command is given it) and a site (geodetic
latitude and east longitude, height 0).  BJD_TDB is astropy's
`Time.tdb + Time.light_travel_time(star, "barycentric")`, as in
barycentric_time.py (whose computation this script imports).

Run:  /usr/bin/python3 tools/reference/star_bjd.py [--check]
(Debian's python3 with python3-astropy.)  It prints each case as the test
holds it, the full BJD_TDB to eight decimals of a day (0.9 ms); with
--check only the cases the test does not hold, and it fails then.
"""

from __future__ import annotations

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from barycentric_time import bjd_tdb  # noqa: E402
from held_lines import print_or_check  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
TEST = ROOT / "tests" / "cli" / "star_test.cpp"
CATALOGUE = ROOT / "data" / "KATALOG.DAT"

# star, moment (ISO 8601 UTC), latitude, east longitude
CASES = [
    ("bet Per", "2027-01-12T22:00:00", 49.5, 20.0),            # conf.dat's site
    ("RZ Cas", "2026-06-21T00:00:00", 49.1894, 20.2344),       # Skalnate Pleso
    ("V502 Oph", "1999-06-15T03:30:00", 35.2028, -111.6647),   # Flagstaff
    ("AR Lac", "2016-12-31T23:59:59.5", 49.9106, 14.7808),     # Ondrejov, before
    ("U Peg", "2017-01-01T00:00:00.5", 49.9106, 14.7808),      # and after a leap second
    ("Y Cam", "2099-12-31T12:00:00", -32.3783, 20.8107),       # Sutherland, the last year
    ("W UMa", "1988-01-01T00:00:00", 0.0, 0.0),                # the first moment
    ("u Her", "2050-07-04T21:15:30.25", -20.0, 150.0),
]


def catalogue_place(name: str) -> tuple[float, float]:
    for line in CATALOGUE.read_text(encoding="ascii").splitlines():
        if line[1:10].strip() == name:
            return float(line[10:19]), float(line[19:28])
    raise KeyError(name)


def line(case) -> str:
    name, moment, lat, lon = case
    ra, dec = catalogue_place(name)
    bjd = 2400000.0 + bjd_tdb(ra, dec, moment, lat, lon)
    return f'{{"{name}", "{moment}", {lat}, {lon}, {bjd:.8f}}},'


def main(argv: list[str]) -> int:
    return print_or_check([line(c) for c in CASES], TEST, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
