#!/usr/bin/python3
"""The command line's heliocentric times held against astropy, for
tests/cli/heliocentric_times_test.cpp.

Two kinds of case, each a star of data/KATALOG.DAT (its J2000 right
ascension, columns 11-19, hours; declination, 20-28, degrees; epoch, 30-39,
HJD less 2400000; period, 40-50, days, read here):

- `kMinima`: a minimum of `nocta minima` by its cycle E.  Its heliocentric
  Julian date is epoch + E x period (UTC-based, as the catalogue's epochs
  are); the geocentric moment t (UTC) is the one whose
  `Time(t).light_travel_time(star, "heliocentric")` added to t gives it,
  found by iteration, with the centre of the Earth as the place.
- `kHeliocentric`: `nocta star` and heliocentricTime at a moment of UTC
  (also as a ReducedJD, for the function): the HJD (the moment
  plus astropy's heliocentric light time at the centre of the Earth) and
  the Earth's heliocentric velocity towards the star, km/s (astropy's
  barycentric velocities of the Earth and the Sun, built-in ephemeris).

Run:  /usr/bin/python3 tools/reference/heliocentric_times.py [--check]
(Debian's python3 with python3-astropy.)  It prints each case as the test
holds it; with --check only the cases the test does not hold, failing then.
"""

from __future__ import annotations

import sys
import warnings
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
from held_lines import print_or_check  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
TEST = ROOT / "tests" / "cli" / "heliocentric_times_test.cpp"
CATALOGUE = ROOT / "data" / "KATALOG.DAT"

# star, cycle, the evening (--from), latitude, east longitude
MINIMA = [
    ("RZ Cas", 7461.0, "2027-01-12", 49.5, 20.0),           # conf.dat's site, the README's example
    ("bet Per", -2888.0, "1988-03-26", 49.5, 20.0),         # before the epoch, the first year
    ("V566 Oph", 21243.0, "2026-06-10", -33.9, 18.4),       # the south
    ("Y Cam", 10759.0, "2099-12-30", 35.2, -111.7),         # Flagstaff, the last year
]

# star, moment (ISO 8601 UTC)
MOMENTS = [
    ("bet Per", "2027-01-12T22:00:00"),
    ("RZ Cas", "2026-06-21T00:00:00"),
    ("V502 Oph", "1999-06-15T03:30:00"),
    ("Y Cam", "2099-12-31T12:00:00"),
    ("W UMa", "1988-01-01T00:00:00"),
]


def catalogue_star(name: str) -> tuple[float, float, float, float]:
    for line in CATALOGUE.read_text(encoding="ascii").splitlines():
        if line[1:10].strip() == name:
            return float(line[10:19]), float(line[19:28]), float(line[29:39]), float(line[39:50])
    raise KeyError(name)


def astropy_parts():
    from astropy import units as u
    from astropy.coordinates import EarthLocation, SkyCoord, get_body_barycentric_posvel
    from astropy.time import Time
    from astropy.utils import iers

    iers.conf.auto_download = False
    iers.conf.iers_degraded_accuracy = "ignore"
    return u, EarthLocation, SkyCoord, get_body_barycentric_posvel, Time


def light_time_days(t, star, geocentre) -> float:
    return t.light_travel_time(star, "heliocentric", location=geocentre).to_value("day")


def minimum_line(case) -> str:
    u, EarthLocation, SkyCoord, _, Time = astropy_parts()
    name, cycle, evening, lat, lon = case
    ra, dec, epoch, period = catalogue_star(name)
    star = SkyCoord(ra * 15 * u.deg, dec * u.deg, frame="icrs")
    geocentre = EarthLocation.from_geocentric(0, 0, 0, unit=u.m)
    hjd = 2400000.0 + epoch + cycle * period
    t = hjd
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for _ in range(4):
            t = hjd - light_time_days(Time(t, format="jd", scale="utc"), star, geocentre)
    return f'{{"{name}", {cycle:.1f}, "{evening}", {lat}, {lon}, {t:.7f}}},'


def moment_line(case) -> str:
    u, EarthLocation, SkyCoord, posvel, Time = astropy_parts()
    name, moment = case
    ra, dec, _, _ = catalogue_star(name)
    star = SkyCoord(ra * 15 * u.deg, dec * u.deg, frame="icrs")
    geocentre = EarthLocation.from_geocentric(0, 0, 0, unit=u.m)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        t = Time(moment, format="isot", scale="utc")
        hjd = t.jd + light_time_days(t, star, geocentre)
        reduced = (t.jd1 - 2400000.0) + t.jd2
        _, earth = posvel("earth", t.tdb, ephemeris="builtin")
        _, sun = posvel("sun", t.tdb, ephemeris="builtin")
        toward = star.icrs.cartesian.xyz.value
        v = (earth - sun).xyz.to_value(u.km / u.s)
        velocity = float(sum(v[i] * toward[i] for i in range(3)))
    return f'{{"{name}", "{moment}", {reduced:.10f}, {hjd:.9f}, {velocity:.4f}}},'


def main(argv: list[str]) -> int:
    return print_or_check([minimum_line(c) for c in MINIMA] + [moment_line(c) for c in MOMENTS], TEST, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
