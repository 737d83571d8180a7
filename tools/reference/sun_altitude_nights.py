#!/usr/bin/python3
"""The dusk and dawn of a night at a Sun altitude (--sun-altitude -18 and -6)
for a few dates and sites (tests/planner/sun_altitude_test.cpp,
PlannerNights.DuskAndDawnHeldAgainstAstropy).

The Sun is astropy's (get_sun, apparent geocentric place, no refraction)
seen from the site at sea level; dusk is its passage of the altitude going
down in the evening of the date (between local noon and local midnight),
dawn its passage going up the next morning (between local midnight and
noon), found by bisection to a tenth of a second and written as full Julian
dates of UTC to five decimals.

Run:  /usr/bin/python3 tools/reference/sun_altitude_nights.py [--check]
With --check it prints only the cases the test does not hold, failing then.
"""

from __future__ import annotations

import re
import sys
import warnings
from pathlib import Path

warnings.simplefilter("ignore")
import astropy.units as u  # noqa: E402
from astropy.coordinates import AltAz, EarthLocation, get_sun  # noqa: E402
from astropy.time import Time  # noqa: E402
from astropy.utils import iers  # noqa: E402

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"

TEST = Path(__file__).resolve().parents[2] / "tests" / "planner" / "sun_altitude_test.cpp"

# (where, latitude, longitude east, evening's date, Sun altitude)
CASES = [
    ("conf.dat's site in winter", 49.5, 20.0, "2027-01-12", -18),
    ("conf.dat's site at midsummer", 49.5, 20.0, "2027-06-21", -6),
    ("conf.dat's site at the equinox", 49.5, 20.0, "2027-09-23", -18),
    ("New York in March", 40.71, -74.01, "2027-03-13", -18),
    ("New York in March, civil", 40.71, -74.01, "2027-03-13", -6),
    ("Sydney in October", -33.87, 151.21, "2027-10-01", -18),
    ("Sydney in October, civil", -33.87, 151.21, "2027-10-01", -6),
    ("La Palma in December", 28.76, -17.89, "2027-12-01", -18),
]


def altitude(site: EarthLocation, jd: float) -> float:
    t = Time(jd, format="jd", scale="utc")
    return get_sun(t).transform_to(AltAz(obstime=t, location=site)).alt.deg


def passage(site: EarthLocation, lo: float, hi: float, target: float) -> float:
    below_at_lo = altitude(site, lo) < target
    if below_at_lo == (altitude(site, hi) < target):
        raise AssertionError(f"no passage of {target} between {lo} and {hi}")
    while hi - lo > 0.1 / 86400:
        mid = (lo + hi) / 2
        if (altitude(site, mid) < target) == below_at_lo:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def night(latitude: float, longitude: float, date: str, target: float) -> tuple[float, float]:
    site = EarthLocation(lat=latitude * u.deg, lon=longitude * u.deg, height=0 * u.m)
    noon = Time(date + "T12:00:00", scale="utc").jd - longitude / 360  # local mean noon
    dusk = passage(site, noon, noon + 0.5, target)
    dawn = passage(site, noon + 0.5, noon + 1.0, target)
    return dusk, dawn


def main() -> int:
    check = "--check" in sys.argv[1:]
    held = {
        m[0]: (float(m[1]), float(m[2]))
        for m in re.findall(r'\{"([^"]+)", [-0-9., ]+"[0-9-]+", -?[0-9]+, ([0-9.]+), ([0-9.]+)\}', TEST.read_text() if TEST.exists() else "")
    }
    failed = 0
    for where, lat, lon, date, target in CASES:
        dusk, dawn = night(lat, lon, date, target)
        line = f'{{"{where}", {lat}, {lon}, "{date}", {target}, {dusk:.5f}, {dawn:.5f}}},'
        if not check:
            print(line)
        elif held.get(where) is None or any(abs(a - b) > 1e-5 for a, b in zip(held[where], (dusk, dawn))):
            print(f"{TEST.name} does not hold {line} (it holds {held.get(where)!r})")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
