#!/usr/bin/python3
"""Expected report files of menu choice 5 (tests/dialogues/star_report_transcript_test.cpp).

For every case of the test (a catalogue star of tests/dialogues/fixtures/KATALOG.DAT
and a moment as typed), prints the lines the report file must hold, computed
here from the rules of the report: the calendar and sidereal time, the
precession with the bundled preces.dat, the engine integrated from the
bundled state table (out.dat, ini.con) for the Earth–Moon barycentre, the
heliocentric corrections, the hour angle, height and airmass.

Then, for the physics, each case's values against ERFA: the light time and
radial velocity of ERFA's Earth–Moon barycentre (eraEpv00 + eraMoon98) on
the star, the precession matrix against eraPmat76 and the sidereal time
against eraGmst82.  Any printed digit that lies within a hair of a rounding
step (where another correct order of operations could print the next digit)
is flagged, so that the test keeps to moments where its strings are sure.

Run:  /usr/bin/python3 tools/reference/star_report.py [--check]
(Debian's python3 with python3-erfa; about a second.)  With --check it
prints only what the test does not hold of these lines, and fails then.
"""

from __future__ import annotations

import math
import sys
from pathlib import Path

import erfa

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import nocta_reference as ref  # noqa: E402
from nocta_reference import A, F, I  # noqa: E402

CATALOGUE = ref.REPO / "tests" / "dialogues" / "fixtures" / "KATALOG.DAT"

TEST = ref.REPO / "tests" / "dialogues" / "star_report_transcript_test.cpp"

# The test's cases: file, star name as typed, date answer, time answer, and
# the lines of the file the test holds (all when None).
CASES = [
    ("algol.txt", "BET PER", "5,2,2001", (19, 30, 0.0), None),
    ("round.txt", "tst dec", "5,2,2001", (19, 30, 0.0), (13, 14)),
    ("round.txt", "tst south", "5,2,2001", (19, 30, 0.0), (13, 14)),
    ("pup.txt", "v pup", "5,2,2001", (19, 30, 0.0), None),
    ("tau.txt", "lam tau", "51945.72917", None, None),
    ("cep.txt", "u cep", "10,8,2015", (21, 0, 0.0), None),
    ("cas.txt", "tv cas", "51234.6538", None, None),
    ("flat.txt", "flat dra", "5,2,2001", (19, 30, 0.0), (11, 17)),
]

fragile: list[str] = []


def fixed(w: int, d: int, x: float, what: str) -> str:
    """An F field, flagged when x lies within 1e-4 of its last digit from a
    rounding step."""
    if math.isfinite(x) and ref.rounding_margin(x, d) < 1e-4:
        fragile.append(f"{what}: {x!r} rounds at its {d}th decimal")
    return F(w, d, x)


def sexagesimal(x: float, what: str) -> tuple[int, int, float]:
    whole, minutes, seconds = ref.split_sexagesimal(x)
    for v, name in ((abs(x), "degrees/hours"), ((abs(x) - abs(whole)) * 60.0, "minutes")):
        frac = v - math.floor(v)
        if 0 < min(frac, 1 - frac) < 1e-9:
            fragile.append(f"{what}: {name} of {x!r} sit on a whole number")
    if -1 < x < 0:
        fragile.append(f"{what}: {x!r} lies between -1 and 0 (its sign is not shown)")
    return whole, minutes, seconds


def catalogue_star(name: str):
    want = name[:9].ljust(9).lower()
    for line in CATALOGUE.read_text().splitlines():
        line = line.rstrip("\r").ljust(55)
        if line[1:10].lower() == want:
            def number(a, b):
                text = line[a - 1:b].replace(" ", "")
                return float(text) if text else 0.0
            return line[1:10], number(11, 19), number(20, 28), number(29, 39), number(40, 50)
    return None


def moment(date: str, time) -> float:
    if time is None:
        return ref.moment_from_julian_text(date)
    d, m, y = (int(v) for v in date.split(","))
    return ref.moment_from_calendar(d, m, y, *time)


def report(name: str, date: str, time, site: ref.Site, engine: ref.Engine) -> tuple[list[str], dict]:
    pi = math.acos(-1.0)
    rule = " ****************************************** "
    out = [rule, " Geographical coordinates ",
           " Lat. => " + fixed(9, 4, site.latitude * 180 / pi, "latitude") + " degress" + " Long. => "
           + fixed(9, 4, site.longitude_west, "longitude") + " degrees"]
    jd = moment(date, time)
    day, month, year = ref.calendar_from_julian(jd)
    out.append(rule)
    out.append(" Julian date  ==> " + fixed(13, 5, jd + 2400000.0, "Julian date"))
    out.append(" Gregorian date ==> " + I(2, ref.trunc(day)) + "." + I(2, month) + "." + I(4, year) + " "
               + A(10, ref.SLOVAK_WEEKDAYS[ref.weekday_index(jd)]))
    f = day - ref.trunc(day)
    ut = f * 24.0
    h, m, s = sexagesimal(ut, "UT")
    out.append(" UT  ==> " + I(2, h) + " h" + I(3, m) + " m" + fixed(6, 2, s, "UT seconds") + " s")
    lst = ref.sidereal_time_at_zero_ut(jd) - site.longitude_west / 15.0 + ut
    if lst < 0:
        lst += 24.0
    if lst > 24.0:
        lst -= 24.0
    h, m, s = sexagesimal(lst, "sidereal time")
    out.append(" Local sidereal time ==> " + I(2, h) + " h" + I(3, m) + " m" + fixed(6, 2, s, "sidereal seconds")
               + " s")
    out.append(rule)
    facts = {"jd": jd, "lst": lst}

    star = catalogue_star(name)
    if star is None:
        return out, facts
    star_name, ra, dec, epoch, period = star
    out.append(" Object ==> " + A(11, star_name.lower().rjust(11)))
    out.append(" Heliocentric ephemeris:  JD_o ==> " + fixed(13, 5, epoch + 2400000.0, "epoch") + " Perioda ==> "
               + fixed(12, 8, period, "period"))
    out.append("  Ekvatoreal coordinates ")

    def coordinates(label, ra, dec):
        d, m, s = sexagesimal(dec, f"declination {label}")
        out.append(" Declination   " + A(4, label) + " => " + I(3, d) + I(3, m) + fixed(5, 1, s, "dec seconds"))
        h, m, s = sexagesimal(ra, f"right ascension {label}")
        out.append(" Right ascension " + A(4, label) + " => " + I(3, h) + I(3, m) + fixed(5, 1, s, "ra seconds"))

    coordinates("2000", ra, dec)
    facts.update(ra2000=ra, dec2000=dec)
    ra, dec = ref.precess_to_date(ra, dec, jd, ref.read_precession(ref.BUNDLED_DATA))
    coordinates("date", ra, dec)
    dec = dec * pi / 180.0
    facts.update(ra=ra, dec=dec)
    # Never high enough: the upper culmination, north or south of the zenith.
    if pi / 2 - abs(site.latitude - dec) < site.min_altitude:
        return out, facts

    sun_and_moon = engine.day(jd + 1.0, continuation=False)
    ha = lst - ra
    if ha < 0:
        ha += 24.0
    hc, hv = ref.heliocentric_terms(ra, dec, f, sun_and_moon.emb_position, sun_and_moon.emb_velocity)
    facts.update(hc=hc, hv=hv, f=f)
    # The last primary minimum at or before the moment (floor, also before the epoch).
    cycles = (jd - epoch + hc) / period if period else math.inf
    out.append(" Geocentric epoch ===> " + (I(8, math.floor(cycles)) if math.isfinite(cycles) else "*" * 8))
    out.append(" JD_hel      ===> " + fixed(13, 5, jd + hc + 2400000.0, "JD_hel"))
    out.append(" Hel. cor.  ===> " + fixed(13, 5, hc, "light time") + " days")
    out.append(" Hel. cor.  ===> " + fixed(13, 5, hv, "velocity") + " [km/s]")
    h, m, s = sexagesimal(ha, "hour angle")
    out.append(" Hour angle  ===> " + I(3, h) + I(3, m) + fixed(5, 1, s, "hour angle seconds"))
    H = ha * pi / 12.0
    height = math.asin(math.sin(site.latitude) * math.sin(dec)
                       + math.cos(site.latitude) * math.cos(dec) * math.cos(H))
    d, m, s = sexagesimal(height * 180 / pi, "height")
    out.append(" Height ==> " + I(3, d) + I(3, m) + fixed(5, 1, s, "height seconds"))
    if height > 0:
        out.append(" Airmass   ===> " + fixed(8, 5, ref.airmass(height), "airmass"))
    else:
        out.append("  The star is below horizon ...")
    return out, facts


def erfa_check(facts: dict) -> str:
    """The case against ERFA, as differences."""
    jd = facts["jd"]
    words = []
    gmst = erfa.gmst82(2400000.0, jd) * 12 / math.pi
    lst = (gmst - ref.bundled_site().longitude_west / 15.0) % 24
    words.append("sidereal time %+.2f s" % ((((facts["lst"] - lst) + 12) % 24 - 12) * 3600))
    if "ra2000" not in facts:
        return ", ".join(words)
    s2000 = erfa.s2c(facts["ra2000"] * math.pi / 12, facts["dec2000"] * math.pi / 180)
    sdate = erfa.rxp(erfa.pmat76(2400000.0, jd), s2000)
    mine = erfa.s2c(facts["ra"] * math.pi / 12, facts["dec"])
    words.append("precession %.3f\"" % (erfa.sepp(sdate, mine) * 180 / math.pi * 3600))
    if "hc" not in facts:
        return ", ".join(words)
    tt = jd + (64.0 + 0.3 * (jd - 51544.5) / 365.25) / 86400.0  # ΔT, roughly
    pvh, _ = erfa.epv00(2400000.0, tt)
    moon = erfa.moon98(2400000.0, tt)
    share = 1.0 / (1.0 + 81.30056)
    p = pvh["p"] + share * moon["p"]
    v = pvh["v"] + share * moon["v"]
    light = erfa.pdp(p, s2000) * erfa.DAU / erfa.CMPS
    velocity = erfa.pdp(v, s2000) * erfa.DAU / 1e3 / erfa.DAYSEC
    words.append("ERFA light time %.3f s (here %+.3f s)" % (light, facts["hc"] * 86400 - light))
    words.append("ERFA velocity %.4f km/s (here %+.4f)" % (velocity, facts["hv"] - velocity))
    return ", ".join(words)


def main(argv: list[str]) -> int:
    check = "--check" in argv
    site = ref.bundled_site()
    engine = ref.Engine()
    held = []
    for file, name, date, time, numbers in CASES:
        lines, facts = report(name, date, time, site, engine)
        held += [line for n, line in enumerate(lines, 1) if numbers is None or n in numbers]
        if check:
            continue
        typed = date if time is None else f"{date} {time[0]}:{time[1]:02d}:{time[2]:04.1f}"
        print(f"== {file}: {name} at {typed}")
        for n, line in enumerate(lines, 1):
            print(f"{n:3d} \"{line}\"")
        print("    " + erfa_check(facts))
    if fragile:
        print("\nFRAGILE (a printed digit sits on a rounding step):")
        for f in fragile:
            print("  " + f)
        return 1
    return ref.report_missing(ref.missing_from_test(held, TEST), TEST) if check else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
