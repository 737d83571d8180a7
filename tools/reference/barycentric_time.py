#!/usr/bin/python3
"""The barycentric Julian dates in TDB of tests/star/barycentric_time_test.cpp
(`kCases`), computed with astropy apart from the program.

For each case, a moment of UTC (as ISO 8601, so that a second before a
leap second is that second) observed at a site (geodetic latitude and
east longitude, height 0 on WGS84) towards a star of J2000 (ICRS) right
ascension and declination:

    t = Time(moment, scale="utc", location=site)
    BJD_TDB = t.tdb + t.light_travel_time(star, "barycentric")

astropy takes TT from its leap-second table, TDB - TT at the site and the
Earth's barycentric position from its built-in ephemeris, and the site's
place in the celestial frame through its own ITRS to GCRS transformation
(UT1 - UTC taken as 0 beyond its bundled IERS table, nothing fetched).

Run:  /usr/bin/python3 tools/reference/barycentric_time.py [--check]
(Debian's python3 with python3-astropy.)  It prints each case as the test
holds it, BJD_TDB less 2400000 to ten decimals of a day (9 microseconds).
With --check it prints only the cases the test does not hold, and fails
then.
"""

from __future__ import annotations

import re
import sys
import warnings
from pathlib import Path

TEST = Path(__file__).resolve().parents[2] / "tests" / "star" / "barycentric_time_test.cpp"

# name, ra (h), dec (deg), moment (ISO 8601 UTC), latitude, east longitude
CASES = [
    ("bet Per", 3.13615, 40.95567, "2027-01-12T22:00:00", 49.5, 20.0),       # conf.dat's site
    ("RZ Cas", 2.81542, 69.63428, "2026-06-21T00:00:00", 49.1894, 20.2344),  # Skalnate Pleso
    ("V502 Oph", 16.68913, 0.50761, "2000-01-01T12:00:00", 35.2028, -111.6647),  # J2000.0, Flagstaff
    ("AR Lac", 22.14467, 45.74225, "2016-12-31T23:59:59.5", 49.9106, 14.7808),   # Ondrejov, before
    ("U Peg", 23.96624, 15.95281, "2017-01-01T00:00:00.5", 49.9106, 14.7808),    # and after a leap second
    ("south", 6.0, -60.0, "2099-12-31T12:00:00", -32.3783, 20.8107),              # Sutherland
    ("W UMa", 9.7293, 55.95253, "1990-03-20T19:12:00", 0.0, 0.0),
    ("Z Vul", 19.36086, 25.57486, "1965-06-01T06:00:00", -20.0, 150.0),          # TAI - UTC drifting
]


def bjd_tdb(ra: float, dec: float, moment: str, lat: float, lon: float) -> float:
    from astropy import units as u
    from astropy.coordinates import EarthLocation, SkyCoord
    from astropy.time import Time
    from astropy.utils import iers

    iers.conf.auto_download = False
    iers.conf.iers_degraded_accuracy = "ignore"
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        site = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, 0 * u.m)
        t = Time(moment, format="isot", scale="utc", location=site)
        star = SkyCoord(ra * 15 * u.deg, dec * u.deg, frame="icrs")
        b = t.tdb + t.light_travel_time(star, "barycentric")
        return (b.jd1 - 2400000.0) + b.jd2


def day_and_seconds(moment: str) -> tuple[float, float]:
    """0h of the date as a ReducedJD and the seconds since, as the program counts a moment."""
    import erfa

    date, clock = moment.split("T")
    y, m, d = (int(x) for x in date.split("-"))
    h, mi, s = clock.split(":")
    day0 = sum(erfa.cal2jd(y, m, d)) - 2400000.0
    return day0, int(h) * 3600 + int(mi) * 60 + float(s)


def line(case) -> str:
    name, ra, dec, moment, lat, lon = case
    day0, seconds = day_and_seconds(moment)
    bjd = bjd_tdb(ra, dec, moment, lat, lon)
    return f'{{"{name}", {ra}, {dec}, {day0}, {seconds}, {lat}, {lon}, {bjd:.10f}}},  // {moment}'


def main(argv: list[str]) -> int:
    lines = [line(c) for c in CASES]
    if argv and argv[0] == "--check":
        held = TEST.read_text()
        missing = [l for l in lines if l not in held]
        for l in missing:
            print(f"the test does not hold: {l}")
        return 1 if missing else 0
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
