#!/usr/bin/python3
"""Expected minima of the planner's three rules on one night
(tests/cli/planner_test.cpp, MinimaPlanner.TheThreeRulesOnAHandCheckedNight).

Two made-up circumpolar stars with the same ephemeris, one with a
half-width and one without, are given an epoch that puts a primary minimum
48 minutes after nautical dusk of 12 January 2027 at the bundled site
(conf.dat).  With a period of 0.52 days and a half-width of 0.1 the
eclipse lasts 2.5 hours: the first minimum's eclipse starts 27 minutes
before dusk, the next one lies whole in the night, and the third's centre
falls 21 minutes after dawn, a third of its eclipse before it.

The script builds the day record as the year file is built, finds the
night (the Sun's transit and its passage of -12 degrees), the star's one
observing run (the whole night, as for every star that never sets below
the minimum altitude), the light time of the date, and every minimum near
the night with the share of its eclipse inside the run; then it prints
which minima each rule takes, each at its geocentric moment from the light
time at the moment itself (ERFA's heliocentric Earth, eraEpv00, on the
star's J2000 direction):

  whole    the eclipse, minimum +- half-width x period, inside the run
  mid      the minimum itself inside the run
  partial  at least F of the eclipse inside the run (F 0.5 unless given)

A star without a half-width is taken as mid by every rule.

Run:  /usr/bin/python3 tools/reference/minima_rules.py [--check]
With --check it prints only the lines the test does not hold, failing then.
"""

from __future__ import annotations

import math
import sys
from pathlib import Path

import warnings

import erfa

# ERFA calls years after its leap-second table "dubious"; its count holds.
warnings.filterwarnings("ignore", category=erfa.ErfaWarning)

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import nocta_reference as ref  # noqa: E402
from nocta_reference import F  # noqa: E402

TEST = ref.REPO / "tests" / "cli" / "planner_test.cpp"

DAY, MONTH, YEAR = 12, 1, 2027
RA_HOURS, DEC_DEGREES = 2.0, 80.0
PERIOD, HALF_WIDTH = 0.52, 0.10
CYCLES_BACK = 2000  # the epoch this many periods before the night
CASES = [
    ("Test Cep", "--rule whole"),
    ("Test Cep", "--rule mid"),
    ("Test Cep", "--rule partial"),
    ("Test Cep", "--rule partial --min-fraction 0.3"),
    ("Test Cep", "--rule partial --min-fraction 0.9"),
    ("Test Dra", "--rule whole"),
    ("Test Dra", "--rule partial --min-fraction 0.3"),
]


def light_time(ra: float, dec: float, earth) -> float:
    """Days to add to a geocentric moment for the heliocentric one: the
    Earth's position projected on the star's direction, in light-days."""
    k = ref.HOURS_PER_RADIAN_STORED
    s = (math.cos(dec) * math.cos(ra / k), math.cos(dec) * math.sin(ra / k), math.sin(dec))
    return (earth[0] * s[0] + earth[1] * s[1] + earth[2] * s[2]) * ref.LIGHT_DAYS_PER_AU_STORED


def geocentric_moment(hjd: float) -> float:
    """The moment of UTC (ReducedJD) whose heliocentric Julian date is hjd:
    the Earth's heliocentric place at that moment itself, iterated."""
    s = erfa.s2c(RA_HOURS * math.pi / 12, DEC_DEGREES * math.pi / 180)
    t = hjd
    for _ in range(4):
        tai1, tai2 = erfa.utctai(2400000.0, t)
        tt1, tt2 = erfa.taitt(tai1, tai2)
        heliocentric, _ = erfa.epv00(tt1, tt2)
        t = hjd - float(erfa.pdp(heliocentric["p"], s)) * erfa.AULT / 86400.0
    return t


def catalogue_line(name: str, epoch: float, half_width: bool) -> str:
    line = " " + ref.A(9, name) + F(9, 5, RA_HOURS) + F(9, 5, DEC_DEGREES) + F(11, 4, epoch) + F(11, 8, PERIOD)
    return line + (F(5, 2, HALF_WIDTH) if half_width else "")


def night() -> dict:
    site = ref.bundled_site()
    jd0 = ref.julian_from_calendar(DAY, MONTH, YEAR)
    n = ref.day_of_year(jd0)
    record = ref.year_records(YEAR, n)[n - 1]
    ra0, dec0, ra_per_day, _ = record.sun
    transit = ref.meridian_transit_ut(jd0, site.longitude_west, ra0, ra_per_day)
    times, _ = ref.sun_events(site.latitude, dec0, transit, 0.0)
    dusk, dawn = times[4], times[5] + 24  # this evening, the next morning
    pi = math.acos(-1.0)
    dec = DEC_DEGREES * pi / 180.0
    assert dec > pi / 2 - site.latitude + site.min_altitude, "the star must never set below the minimum altitude"
    hc = light_time(RA_HOURS, dec, record.earth)
    # A primary 48 minutes after dusk, on the heliocentric scale, the epoch
    # as the catalogue's four decimals hold it.
    epoch = round(jd0 + (dusk + 0.8) / 24 + hc - CYCLES_BACK * PERIOD, 4)
    return {"jd0": jd0, "dusk": dusk, "dawn": dawn, "hc": hc, "epoch": epoch}


def minima(n: dict) -> list[dict]:
    """Every minimum whose eclipse reaches into the run, geocentric."""
    start, end = n["jd0"] + n["dusk"] / 24, n["jd0"] + n["dawn"] / 24
    h = HALF_WIDTH * PERIOD
    out = []
    first = math.floor((start - h + n["hc"] - n["epoch"]) / (PERIOD / 2))
    for k in range(first, first + 8):
        cycle = k / 2
        t = n["epoch"] + cycle * PERIOD - n["hc"]
        inside = max(0.0, min(end, t + h) - max(start, t - h))
        if inside > 0:
            out.append({"cycle": cycle, "t": t, "from": t - h, "to": t + h, "share": inside / (2 * h),
                        "centre_inside": start < t < end, "whole_inside": start + h < t < end - h})
    return out


def taken(found: list[dict], star: str, args: str) -> list[dict]:
    words = args.split()
    rule = words[1]
    fraction = float(words[3]) if len(words) > 3 else 0.5
    if star == "Test Dra" or rule == "mid":
        return [m for m in found if m["centre_inside"]]
    if rule == "whole":
        return [m for m in found if m["whole_inside"]]
    return [m for m in found if m["share"] >= fraction]


def expected_lines() -> tuple[list[str], dict, list[dict]]:
    n = night()
    found = minima(n)
    lines = [catalogue_line("Test Cep", n["epoch"], True), catalogue_line("Test Dra", n["epoch"], False)]
    for star, args in CASES:
        chosen = taken(found, star, args)
        shown = [(m["cycle"], geocentric_moment(n["epoch"] + m["cycle"] * PERIOD)) for m in chosen]
        for cycle, t in shown:
            if ref.rounding_margin(t + 2400000.0, 5) < 0.01:
                raise SystemExit(f"cycle {cycle}: its Julian date sits on a rounding step")
        lines.append(f"{star} {args}: " + ", ".join(f"{cycle:.1f} {t + 2400000.0:.5f}" for cycle, t in shown))
    return lines, n, found


def main(argv: list[str]) -> int:
    lines, n, found = expected_lines()
    if argv and argv[0] == "--check":
        return ref.report_missing(ref.missing_from_test(lines, TEST), TEST)

    def clock(jd: float) -> str:
        hours = (jd - n["jd0"]) * 24
        return f"{ref.trunc(hours) % 24:2d}:{(hours % 1) * 60:04.1f} UT"

    print(f"night of {YEAR}-{MONTH:02d}-{DAY:02d}: nautical dusk {clock(n['jd0'] + n['dusk'] / 24)}, "
          f"dawn {clock(n['jd0'] + n['dawn'] / 24)}; the run is the whole night")
    print(f"light time of the date {n['hc'] * 86400:.1f} s; epoch HJD {n['epoch'] + 2400000:.4f}")
    for m in found:
        print(f"  cycle {m['cycle']:.1f}: minimum {clock(m['t'])}{' (in the night)' if m['centre_inside'] else ''}, "
              f"eclipse {clock(m['from'])} to {clock(m['to'])}, {m['share'] * 100:.0f}% inside")
    for line in lines:
        print(f"\"{line}\"")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
