#!/usr/bin/python3
"""The minima table's plan made with astroplan: the reference of a figure.

    /usr/bin/python3 bench/astroplan_plan.py DATA_DIR STAR YEAR

For one catalogue star and every night of one year, at the site of the data
directory's conf.dat, the primary and secondary minima that can be observed
whole: the star above conf.dat's minimum altitude and the Sun more than 12
degrees down at the eclipse's start, its middle and its end (the start and
the end are the minimum less and plus the catalogue's half-width times the
period).  The catalogue's elements are heliocentric; each minimum is moved
to the Earth by astropy's heliocentric light travel time.  One line per
minimum, as the minima table lists them: type, epoch number, geocentric
JD - 2400000, UT of the minimum, the star's altitude.

bench/whole_process.sh times this beside nocta's choice 4 for the same star
and year.  It runs offline: astropy downloads no IERS table, and the times
past the bundled table take its last values (degraded accuracy, ignored).
astroplan is Debian's python3-astroplan (scripts/setup bench).
"""
import sys
import warnings

from astropy.utils import iers

iers.conf.auto_download = False
iers.conf.auto_max_age = None
iers.conf.iers_degraded_accuracy = "ignore"
warnings.filterwarnings("ignore")

import astropy.units as u  # noqa: E402
import numpy as np  # noqa: E402
from astropy.coordinates import EarthLocation, SkyCoord  # noqa: E402
from astropy.time import Time  # noqa: E402
from astroplan import (AltitudeConstraint, AtNightConstraint, EclipsingSystem,  # noqa: E402
                       FixedTarget, Observer, is_event_observable)


def site_of(conf_path):
    """Latitude, longitude east (degrees) and minimum altitude of conf.dat."""
    with open(conf_path) as f:
        lines = f.read().splitlines()
    line1 = lines[0].replace(",", " ").split()
    latitude, longitude_west = float(line1[0]), float(line1[1])
    min_altitude = float(lines[3].replace(",", " ").split()[0])
    return latitude, -longitude_west, min_altitude


def star_of(catalogue_path, wanted):
    """The catalogue line of a star: its fixed columns, by byte."""
    key = " ".join(wanted.lower().split())
    with open(catalogue_path, "rb") as f:
        for raw in f:
            line = raw.decode("ascii", "replace").rstrip("\r\n")
            if " ".join(line[1:10].lower().split()) != key:
                continue
            field = lambda a, b: line[a - 1:b].strip()
            return {"name": field(2, 10), "ra": float(field(11, 19)), "dec": float(field(20, 28)),
                    "epoch": float(field(29, 39)), "period": float(field(40, 50)),
                    "half_width": float(field(51, 55) or 0)}
    sys.exit(f"astroplan_plan: {wanted} is not in {catalogue_path}")


def main():
    data_dir, star_name, year = sys.argv[1], sys.argv[2], int(sys.argv[3])
    latitude, longitude, min_altitude = site_of(f"{data_dir}/conf.dat")
    star = star_of(f"{data_dir}/KATALOG.DAT", star_name)
    location = EarthLocation(lat=latitude * u.deg, lon=longitude * u.deg, height=0 * u.m)
    observer = Observer(location=location)
    target = FixedTarget(SkyCoord(star["ra"] * 15 * u.deg, star["dec"] * u.deg), name=star["name"])
    period = star["period"] * u.day
    half = star["half_width"] * period
    system = EclipsingSystem(primary_eclipse_time=Time(star["epoch"] + 2400000, format="jd", scale="utc"),
                             orbital_period=period, duration=2 * half, name=star["name"])

    # The nights of the year: from noon of 1 January to noon of the next
    # 1 January, a day more at each end for the light time.
    first = Time(f"{year}-01-01T12:00:00", scale="utc")
    last = Time(f"{year + 1}-01-01T12:00:00", scale="utc")
    count = int(np.ceil((last - first + 2 * u.day) / period)) + 1
    start = first - 1 * u.day
    heliocentric = {"Pri.": system.next_primary_eclipse_time(start, n_eclipses=count),
                    "Sek.": system.next_secondary_eclipse_time(start, n_eclipses=count)}
    constraints = [AltitudeConstraint(min=min_altitude * u.deg), AtNightConstraint.twilight_nautical()]
    found = []
    for kind, mid_hel in heliocentric.items():
        mid = mid_hel - mid_hel.light_travel_time(target.coord, kind="heliocentric", location=location)
        inside = (mid > first) & (mid < last)
        mid = mid[inside]
        mid_hel = mid_hel[inside]
        ingress_egress = Time(np.stack([(mid - half).jd, (mid + half).jd], axis=1), format="jd", scale="utc")
        whole = is_event_observable(constraints, observer, target, times_ingress_egress=ingress_egress)[0]
        whole &= is_event_observable(constraints, observer, target, times=mid)[0]
        for t, t_hel in zip(mid[whole], mid_hel[whole]):
            cycle = round(2 * (t_hel.jd - 2400000 - star["epoch"]) / star["period"]) / 2
            found.append((t.jd, kind, cycle, t))
    for jd, kind, cycle, t in sorted(found, key=lambda m: m[0]):
        altitude = observer.altaz(t, target).alt.deg
        print(f" -> {kind} {cycle:8.1f} {jd - 2400000:11.5f} {t.iso[11:19]} {altitude:5.1f}")


if __name__ == "__main__":
    main()
