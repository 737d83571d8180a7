#!/usr/bin/python3
"""Expected framed report of menu choice 1 (tests/dialogues/nightly_report_test.cpp).

For a date and a site, prints the console lines of the nightly report's
frame: the site, the Julian date and sidereal time at 0h UT, the Sun's rise,
culmination and set in zone time, the length of the nautical night and the
Moon's age.  The day record of the date is made here, as the year file makes
it (the first day of the year from the bundled state table, each later day
continuing from the state of the day before, rounded as the saved state
keeps it); the Sun's transit and events follow from the record's values.

Then the same events from ERFA, as an almanac would give them: the apparent
Sun (eraEpv00, eraPnm06a, eraGst06a; aberration and parallax left out, a few
seconds of time) crossing -50' and -12' at the site, and the Greenwich mean
sidereal time at 0h UT (eraGmst82).  The report holds the Sun's declination
at its 0h value over the day, so a minute or two apart is expected.

Run:  /usr/bin/python3 tools/reference/nightly_report.py [YYYY-MM-DD [LAT LONWEST ZONE]]
Without arguments it prints the test's case, 20 December 2026 at the bundled
site (conf.dat); with --all the test's other cases too (of which the test
holds the culmination and night lines), and with --check only what the test
does not hold of them, failing then.  Building a year's records takes a few
seconds.

      /usr/bin/python3 tools/reference/nightly_report.py --compare-year-file FILE YEAR
compares a year file the program made (from the bundled data) with the
records made here, field by field.
"""

from __future__ import annotations

import math
import struct
import sys
from pathlib import Path

import erfa

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import nocta_reference as ref  # noqa: E402
from nocta_reference import F, I, f32  # noqa: E402

DEGREES_PER_RADIAN_32 = f32(180 / math.acos(-1.0))
BLANK = "  *" + " " * 44 + "*"
EDGE = "  " + "*" * 46


def console(record: str) -> str:
    """What a record shows on the console: all but its control character."""
    return record[1:]


def text(t: str) -> str:
    """A text written without a layout: one blank, then the text."""
    return " " + t


def reduce_once(v: float) -> float:
    if v < 0:
        v += 24
    if v > 24:
        v -= 24
    return v


def carried(h: int, minutes: float) -> tuple[int, float]:
    """Minutes that print as 60.0 with one decimal are the next hour."""
    if float(F(5, 1, minutes)) >= 60.0:
        return h + 1, 0.0
    return h, minutes


def hours_minutes(v: float) -> str:
    """A time of day: rounded to the tenth of a minute shown, 24 h as 0 h."""
    h, minutes = carried(ref.trunc(v), (v - ref.trunc(v)) * 60.0)
    return I(2, 0 if h == 24 else h) + " h" + F(5, 1, minutes) + " m"


def framed_report(day_text: str, site: ref.Site) -> tuple[list[str], dict]:
    """The console lines from the empty line before the frame to its last edge."""
    year, month, day = (int(v) for v in day_text.split("-"))
    jd = ref.julian_from_calendar(day, month, year)
    n = ref.day_of_year(jd)
    record = ref.year_records(year, n)[n - 1]
    ra, dec, ra_per_day, _ = record.sun
    transit = ref.meridian_transit_ut(jd, site.longitude_west, ra, ra_per_day)
    times, _ = ref.sun_events(site.latitude, dec, transit, site.night_span)

    zone = site.zone_offset
    records = ["", EDGE, BLANK, text(" *     ===> Geographical coordinates <===     *"), BLANK, BLANK,
               "  *  Lat.  ==> " + F(9, 4, site.latitude * DEGREES_PER_RADIAN_32) + "\u00b0  Long. ==>"
               + F(9, 4, site.longitude_west) + "\u00b0 *",
               "  *  Zone time = UT " + ("+" if zone > 0 else "-") + I(3, abs(zone)) + " h" + " " * 21 + "*",
               BLANK, text(" *          ===> Today (0h UT) <===           *"), BLANK,
               "  *  Julian date ====> " + F(14, 1, jd + 2400000.0) + "          *"]
    h, m, s = ref.split_sexagesimal(ref.sidereal_time_at_zero_ut(jd))
    records.append("  *  Sidereal time ==> " + I(2, h) + "h " + I(2, m) + "m " + F(4, 1, s) + "s" + " " * 9 + "  *")
    records += [BLANK, text(" *         ===> Sun (zone time) <===          *")]

    rise = reduce_once(zone + times[1])
    culmination = reduce_once(zone + transit)
    sunset = reduce_once(zone + times[0])
    facts = {"jd": jd, "rise": rise, "culmination": culmination, "set": sunset,
             "dusk": reduce_once(zone + times[4]), "dawn": reduce_once(zone + times[5])}
    culmination_line = "  *  Culmination ==> " + hours_minutes(culmination) + " " * 15 + "*"
    if times[1] == ref.ALWAYS_BELOW:
        records += [BLANK, text(" *   Sun does not rise                      *"), culmination_line, BLANK]
    elif times[1] == ref.ALWAYS_ABOVE:
        records += [BLANK, text(" *   Sun does not set                       *"), culmination_line, BLANK]
        return [console(r) for r in records], facts
    else:
        records += [BLANK,
                    "  *  Rise        => " + hours_minutes(rise) + " " * 16 + "*",
                    "  *  Culmination => " + hours_minutes(culmination) + " " * 16 + "*",
                    "  *  Set         => " + hours_minutes(sunset) + " " * 16 + "*"]
    if times[5] == ref.ALWAYS_ABOVE:
        records.append(text(" Nautical twilight does not occur ..."))
        return [console(r) for r in records], facts

    night = f32(times[5] - times[4] + 24)
    if night > 24:
        night = f32(night - 24)
    # A length: a whole day stays 24 h.
    hours, minutes = carried(ref.trunc(night), f32(f32(night - ref.trunc(night)) * f32(60.0)))
    records += ["  *  Lenght of the night ==> " + I(2, hours) + " h " + F(4, 1, minutes) + " m" + " " * 7 + "*",
                BLANK, text(" *      ==> Moon (next midnight UT) <===      *"),
                "  *  Phase ==> " + F(5, 1, record.moon_age) + " days" + " " * 22 + "*", EDGE]
    facts["night"] = night
    return [console(r) for r in records], facts


# --- The almanac side ------------------------------------------------------------


def sun_altitude(jd_ut: float, latitude: float, east_longitude: float) -> tuple[float, float]:
    """The Sun's geometric altitude and hour angle (radians) at a moment of UT."""
    tt = jd_ut + (69.0 + 0.3 * (jd_ut - 60310.5) / 365.25) / 86400.0  # ΔT, roughly
    pvh, _ = erfa.epv00(2400000.0, tt)
    sun = erfa.rxp(erfa.pnm06a(2400000.0, tt), -pvh["p"])
    ra, dec = erfa.c2s(sun)
    ha = erfa.gst06a(2400000.0, jd_ut, 2400000.0, tt) + east_longitude - ra
    alt = math.asin(math.sin(latitude) * math.sin(dec) + math.cos(latitude) * math.cos(dec) * math.cos(ha))
    return alt, math.remainder(ha, 2 * math.pi)


def crossing(f, a: float, b: float) -> float:
    """A zero of f between a and b (of opposite signs), by bisection."""
    fa = f(a)
    for _ in range(60):
        m = 0.5 * (a + b)
        fm = f(m)
        if (fm < 0) == (fa < 0):
            a, fa = m, fm
        else:
            b = m
    return 0.5 * (a + b)


def almanac(jd: float, site: ref.Site) -> dict:
    """Zone times of the Sun's rise, transit, set and the nautical twilights,
    for the day that starts at jd (0h UT)."""
    east = -site.longitude_west * math.pi / 180
    lat = site.latitude
    transit = crossing(lambda t: sun_altitude(t, lat, east)[1], jd + 0.5 - 0.3, jd + 0.5 + 0.3)
    out = {"culmination": transit}

    def below(h0):
        return lambda t: sun_altitude(t, lat, east)[0] - h0

    for name, h0, a, b in (("rise", -50 / 60, transit - 0.5, transit), ("set", -50 / 60, transit, transit + 0.5),
                           ("dusk", -12, transit, transit + 0.5), ("dawn", -12, transit + 0.5, transit + 1.0)):
        f = below(h0 * math.pi / 180)
        out[name] = crossing(f, a, b) if (f(a) < 0) != (f(b) < 0) else None
    return {k: None if v is None else ((v - jd) * 24 + site.zone_offset) % 24 for k, v in out.items()}


TEST = ref.REPO / "tests" / "dialogues" / "nightly_report_test.cpp"


def polar_sites(site: ref.Site):
    """The test's cases beyond the ordinary night: 70 N in June (no sunset),
    80 N in December (no sunrise), 56 N in June (no nautical night)."""
    for lat, day in ((70.0, "2026-06-21"), (80.0, "2026-12-20"), (56.0, "2026-06-21")):
        yield day, ref.Site(math.acos(-1.0) * lat / 180.0, -20.0, 1, 14.0, 1.0, site.min_altitude)


def check(site: ref.Site) -> int:
    held = framed_report("2026-12-20", site)[0]
    for day, polar in polar_sites(site):
        held += [line for line in framed_report(day, polar)[0] if "Culmination ==>" in line or "Lenght" in line]
    return ref.report_missing(ref.missing_from_test(held, TEST), TEST)


def show(day_text: str, site: ref.Site) -> None:
    lines, facts = framed_report(day_text, site)
    print(f"== {day_text} at latitude {site.latitude * 180 / math.pi:g}, longitude west {site.longitude_west:g}, "
          f"zone {site.zone_offset:+d}")
    for line in lines:
        print(f"\"{line}\"")
    sky = almanac(facts["jd"], site)
    words = []
    for name in ("rise", "culmination", "set", "dusk", "dawn"):
        if sky[name] is None:
            words.append(f"{name} none")
            continue
        here = facts[name]
        words.append(f"{name} {ref.trunc(sky[name])}:{(sky[name] % 1) * 60:04.1f} "
                     f"(report {(here - sky[name]) * 60:+.1f} min)")
    gmst = erfa.gmst82(2400000.0, facts["jd"]) * 12 / math.pi
    h, m, sec = ref.split_sexagesimal(gmst)
    words.append(f"sidereal time at 0h UT {h}h {m}m {sec:.2f}s (report "
                 f"{(ref.sidereal_time_at_zero_ut(facts['jd']) - gmst) * 3600:+.2f} s)")
    print("    ERFA: " + ", ".join(words))


def compare_year_file(path: str, year: int) -> None:
    raw = Path(path).read_bytes()
    same, worst = 0, [0.0] * 14
    records = ref.year_records(year)
    for n, record in enumerate(records):
        theirs = struct.unpack_from("<14d", raw, 150 * n)
        mine = record.record_fields()
        same += list(theirs) == mine
        worst = [max(w, abs(a - b)) for w, a, b in zip(worst, theirs, mine)]
    print(f"{same} of {len(records)} records alike to the bit; largest difference of each field:")
    print("  " + " ".join("%.1e" % w for w in worst))


def main(argv: list[str]) -> int:
    site = ref.bundled_site()
    if argv and argv[0] == "--compare-year-file":
        compare_year_file(argv[1], int(argv[2]))
        return 0
    if argv and argv[0] == "--check":
        return check(site)
    if argv and argv[0] == "--all":
        show("2026-12-20", site)
        for day, polar in polar_sites(site):
            show(day, polar)
        return 0
    day_text = argv[0] if argv else "2026-12-20"
    if len(argv) >= 4:
        lat, lon, zone = float(argv[1]), float(argv[2]), int(argv[3])
        site = ref.Site(math.acos(-1.0) * lat / 180.0, lon, zone, site.night_span, site.report_switch,
                        site.min_altitude)
    show(day_text, site)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
