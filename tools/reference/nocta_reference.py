"""Independent reference computations for the tests' expected values.

A second implementation, in Python, of the rules the program follows: the
calendar, sidereal time and sexagesimal split, the three-body engine with its
daily samples and year-file records, the Sun's transit and events, the star
observation report's values, and the record fields (I, F) they are printed
in.  It shares no code with the program; where the two disagree, one of them
is wrong and the disagreement is the point.

Values the program holds as 32-bit floats are rounded through `f32`; every
other value is a Python float (IEEE double), and the operations are done in
the order the rules state them.
"""

from __future__ import annotations

import math
import struct
from dataclasses import dataclass, field
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
BUNDLED_DATA = REPO / "data"


def f32(x: float) -> float:
    """x rounded to the nearest 32-bit float, widened again."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def trunc(x: float) -> int:
    """Real to integer, toward zero."""
    return int(x)


# --- Record fields ------------------------------------------------------------


def I(w: int, n: int) -> str:
    s = "%*d" % (w, n)
    return "*" * w if len(s) > w else s


def F(w: int, d: int, x: float) -> str:
    """Fixed point, printf's rounding of the exact binary value; asterisks
    when the value does not fit (or is not a number)."""
    if not math.isfinite(x):
        return "*" * w
    s = "%*.*f" % (w, d, x)
    return "*" * w if len(s) > w else s


def A(w: int, text: str) -> str:
    return text[:w].ljust(w)


def rounding_margin(x: float, d: int) -> float:
    """How far x lies from the nearest point where its d-decimal rounding
    changes, in units of the last printed digit (0.5 is the safest)."""
    scaled = abs(x) * 10**d
    return abs((scaled - math.floor(scaled)) - 0.5)


# --- Calendar (Julian date and Gregorian date) ---------------------------------

MONTH_CORRECTION = [None, 0, 1, -1, 0, 0, 1, 1, 2, 3, 3, 4, 4, 5]  # months 1..13
CYCLE_START = [0, 366, 731, 1096, 1461]
SLOVAK_WEEKDAYS = ["Pondelok", "Utorok", "Streda", "Stvrtok", "Piatok", "Sobota", "Nedela"]


def julian_from_calendar(day: int, month: int, year: int) -> float:
    r = int(math.fmod(year, 4))
    leap = 1 if r == 0 and month >= 3 else 0
    cycles = trunc((year - 1904) / 4)
    return (cycles * 1461 + f32(MONTH_CORRECTION[month]) + 30 * (month - 1) + CYCLE_START[r] + day + leap
            + 16479.5)


def calendar_from_julian(jd: float) -> tuple[float, int, int]:
    q = (jd - 16480.5) / 1461.0
    n = trunc(q)
    d = jd - n * 1461 - 16480.5
    k = 5
    for kk in range(1, 5):
        if CYCLE_START[kk] > d:
            d = d - CYCLE_START[kk - 1] + 1.0
            k = kk
            break
    year = 4 * n + k + 1903
    m = 14
    for mm in range(2, 14):
        e = d - MONTH_CORRECTION[mm] - 30 * (mm - 1)
        if mm >= 3 and k == 1:
            e -= 1.0
        if e < 1.0:
            m = mm
            break
    month = m - 1
    day = d - MONTH_CORRECTION[m - 1] - 30 * (m - 2)
    if m >= 4 and k == 1:
        day -= 1.0
    return day, month, year


def weekday_index(jd: float) -> int:
    return trunc(math.fmod(jd + 1.5, 7.0))


# --- Time of day, sidereal time -----------------------------------------------


def split_sexagesimal(x: float) -> tuple[int, int, float]:
    a = abs(x)
    whole = trunc(a)
    t = (a - whole) * 60.0
    minutes = trunc(t)
    seconds = (t - minutes) * 60.0
    if x < 0:
        whole = -whole
    return whole, minutes, seconds


def sidereal_time_at_zero_ut(jd: float) -> float:
    y = (jd - 49616.86328125) / 365.2421875
    value = (y - trunc(y)) * 24.0
    if value < 0:
        value += 24.0
    return value


# --- Answers typed at the date question -----------------------------------------


def moment_from_calendar(day: int, month: int, year: int, hours: int, minutes: int, seconds: float) -> float:
    """A Gregorian answer and its time of the observation (seconds held as a
    32-bit float)."""
    return julian_from_calendar(day, month, year) + hours / 24.0 + minutes / 1440.0 + f32(seconds) / 86400.0


def moment_from_julian_text(text: str) -> float:
    """The ddddd.ddddd form of an answer, digit by digit."""
    text = text[:11].ljust(11)
    assert text[5] == "."

    def digit(k: int) -> int:
        c = text[k - 1]
        return 0 if c == " " else ord(c) - 48

    jd = 0.0
    for k in range(1, 6):
        jd += digit(k) * 10.0 ** (5 - k) + digit(k + 6) * 10.0 ** (-k)
    return jd


# --- Data files -----------------------------------------------------------------


def read_numbers(line: str) -> list[float]:
    return [float(v.replace("D", "E").replace("d", "e")) for v in line.replace(",", " ").split()]


@dataclass
class Constants:
    G: float
    m: tuple[float, float, float]
    H: float


def read_constants(data: Path) -> Constants:
    lines = (data / "ini.con").read_text().splitlines()
    v = [read_numbers(lines[i])[0] for i in range(5)]
    return Constants(v[0], (v[1], v[2], v[3]), v[4])


STATE_RECORD_BYTES = 252
STATE_TABLE_EPOCH = 47098.5


def read_state_record(data: Path, rec: int) -> list[list[float]]:
    """Record rec (1-based) of out.dat: [x, y, z, vx, vy, vz] of Sun, Earth, Moon."""
    raw = (data / "out.dat").read_bytes()
    start = STATE_RECORD_BYTES * (rec - 1)
    if rec < 1 or start + 144 > len(raw):
        raise ValueError(f"out.dat has no record {rec}")
    v = struct.unpack_from("<18d", raw, start)
    return [list(v[6 * b: 6 * b + 6]) for b in range(3)]


def read_precession(data: Path) -> list[tuple[float, float, float]]:
    lines = (data / "preces.dat").read_text().splitlines()
    return [tuple(read_numbers(lines[i])[:3]) for i in range(3)]


# --- The three-body engine --------------------------------------------------------

SUN, EARTH, MOON = 0, 1, 2
HOURS_PER_RADIAN_32 = f32(3.819719)
DEGREES_PER_RADIAN_32 = f32(57.29578)
AGE_DAYS_PER_HOUR_32 = f32(1.2291667)
SYNODIC_MONTH_32 = f32(29.53)


def acceleration(i: int, Y: list[list[float]], k: Constants) -> list[float]:
    total = [0.0, 0.0, 0.0]
    for j in range(3):
        if j == i:
            continue
        R = math.sqrt(sum((Y[i][c] - Y[j][c]) ** 2 for c in range(3)))
        R3 = R ** 3.0
        for c in range(3):
            total[c] += k.m[j] * (Y[j][c] - Y[i][c]) / R3
    g = 4 * k.G * k.G
    return [g * total[c] for c in range(3)]


def runge_kutta_step(X: list[list[float]], V: list[list[float]], k: Constants) -> None:
    T = (0.0, 0.0, k.H / 2, k.H / 2, k.H)  # T[1..4]
    KX = [[[0.0] * 3 for _ in range(3)] for _ in range(5)]
    KV = [[[0.0] * 3 for _ in range(3)] for _ in range(5)]
    for s in range(1, 5):
        Y = [[X[b][c] + T[s] * KX[s - 1][b][c] for c in range(3)] for b in range(3)]
        for b in range(3):
            a = acceleration(b, Y, k)
            for c in range(3):
                KV[s][b][c] = a[c]
                KX[s][b][c] = V[b][c] + T[s] * KV[s - 1][b][c]
    sixth = 1.0 / 6.0
    for b in range(3):
        for c in range(3):
            X[b][c] = X[b][c] + k.H * (KX[1][b][c] + 2 * KX[2][b][c] + 2 * KX[3][b][c] + KX[4][b][c]) * sixth
            V[b][c] = V[b][c] + k.H * (KV[1][b][c] + 2 * KV[2][b][c] + 2 * KV[3][b][c] + KV[4][b][c]) * sixth


def right_ascension_hours(D: list[float]) -> float:
    """The right ascension of D before the +12: 0 to 12 hours, or 24 less that."""
    rho = math.sqrt(D[0] ** 2 + D[1] ** 2)
    a = math.acos(D[0] / rho) * HOURS_PER_RADIAN_32
    if D[1] < 0:
        a = 24 - a
    return a


def ra_dec_from(i1: int, i2: int, X: list[list[float]]) -> tuple[float, float]:
    D = [X[i1][c] - X[i2][c] for c in range(3)]
    r = math.sqrt(D[0] ** 2 + D[1] ** 2 + D[2] ** 2)
    alpha = right_ascension_hours(D) + 12
    if alpha > 24:
        alpha -= 24
    delta = -math.asin(D[2] / r) * DEGREES_PER_RADIAN_32
    return alpha, delta


def moon_age_days(X: list[list[float]]) -> float:
    LM = right_ascension_hours([X[EARTH][c] - X[MOON][c] for c in range(3)]) + 12
    LS = right_ascension_hours([X[EARTH][c] - X[SUN][c] for c in range(3)]) + 12
    age = (LM - LS) * AGE_DAYS_PER_HOUR_32
    if age < 0:
        age += SYNODIC_MONTH_32
    return age


@dataclass
class Day:
    """One call of the engine: what the year files and the star report use."""
    moon: tuple[float, ...]  # ra quadratic, linear, constant; dec quadratic, linear, constant
    sun: tuple[float, ...]   # ra, dec, ra per day, dec per day
    moon_age: float
    earth: tuple[float, float, float]
    emb_position: list[list[float]] = field(default_factory=list)  # [central, one day later]
    emb_velocity: list[list[float]] = field(default_factory=list)

    def record_fields(self) -> list[float]:
        """The 14 fields of a year-file record, in file order."""
        m, s = self.moon, self.sun
        return [m[0], m[3], m[1], m[4], m[2], m[5], *self.earth, s[0], s[2], s[1], s[3], self.moon_age]


def tmp_round_trip(X: list[list[float]], V: list[list[float]]) -> tuple[list[list[float]], list[list[float]]]:
    """The saved state as the text file keeps it: 18 fields F12.8, read back."""
    flat = []
    for b in range(3):
        flat += X[b] + V[b]
    text = "".join("%12.8f" % v for v in flat)
    back = [float(text[12 * i: 12 * i + 12]) for i in range(18)]
    return ([back[6 * b: 6 * b + 3] for b in range(3)], [back[6 * b + 3: 6 * b + 6] for b in range(3)])


class Engine:
    """The integrator with its saved state (kept in memory here)."""

    def __init__(self, data: Path = BUNDLED_DATA):
        self.data = data
        self.k = read_constants(data)
        self.saved = None  # (X, V) at 0h UT one day before the last central instant

    def day(self, window_end: float, continuation: bool) -> Day:
        k = self.k
        if continuation:
            nstep = 20
            X, V = [r[:] for r in self.saved[0]], [r[:] for r in self.saved[1]]
        else:
            q = (window_end - STATE_TABLE_EPOCH) / 100
            rec = trunc(q) + 1
            f = (q - trunc(q)) * 100
            if f < 2.5:
                rec -= 1
            state = read_state_record(self.data, rec)
            X = [state[b][0:3] for b in range(3)]
            V = [state[b][3:6] for b in range(3)]
            nstep = 10 * trunc(window_end - (100 * (rec - 1) + STATE_TABLE_EPOCH) - 1.0)
        if nstep < 20:
            raise ValueError("the day before the central instant precedes the first step")
        m2, m3 = k.m[1], k.m[2]
        m23 = m2 + m3

        def emb(X, V):
            return ([(m2 * X[EARTH][c] + m3 * X[MOON][c]) / m23 for c in range(3)],
                    [(m2 * V[EARTH][c] + m3 * V[MOON][c]) / m23 for c in range(3)])

        moon_ra, moon_dec = [0.0] * 3, [0.0] * 3
        for step in range(1, nstep + 11):
            runge_kutta_step(X, V, k)
            if step == nstep - 10:
                self.saved = tmp_round_trip(X, V)
                moon_ra[0], moon_dec[0] = ra_dec_from(EARTH, MOON, X)
            elif step == nstep:
                moon_ra[1], moon_dec[1] = ra_dec_from(EARTH, MOON, X)
                p0, v0 = emb(X, V)
                sun_ra0, sun_dec0 = ra_dec_from(EARTH, SUN, X)
                earth = tuple(X[EARTH])
            elif step == nstep + 10:
                p1, v1 = emb(X, V)
                moon_ra[2], moon_dec[2] = ra_dec_from(EARTH, MOON, X)
                sun_ra1, sun_dec1 = ra_dec_from(EARTH, SUN, X)
        if sun_ra0 > 23 and sun_ra1 < 1:
            sun_ra1 += 24
        sun = (sun_ra0, sun_dec0, sun_ra1 - sun_ra0, sun_dec1 - sun_dec0)
        a = moon_ra
        if a[1] < 2 and a[0] > 22:
            a[1] += 24
            a[2] += 24
        elif a[2] < 2 and a[1] > 22:
            a[2] += 24
        d = moon_dec
        moon = (a[0] * 0.5 + a[2] * 0.5 - a[1], (a[2] - a[0]) / 2, a[1],
                d[0] * 0.5 + d[2] * 0.5 - d[1], (d[2] - d[0]) / 2, d[1])
        return Day(moon, sun, moon_age_days(X), earth, [p0, p1], [v0, v1])


def year_records(year: int, last_day: int = 366, data: Path = BUNDLED_DATA) -> list[Day]:
    """Records 1..last_day of the year's file, made as the file is made: the
    first day from the state table, every later one continuing from the
    saved state of the day before."""
    engine = Engine(data)
    jan1 = julian_from_calendar(1, 1, year)
    return [engine.day(jan1 + n, continuation=n > 1) for n in range(1, last_day + 1)]


def day_of_year(jd: float) -> int:
    day, month, year = calendar_from_julian(jd)
    return trunc(julian_from_calendar(trunc(day), month, year) - julian_from_calendar(1, 1, year)) + 1


# --- The site -------------------------------------------------------------------


@dataclass
class Site:
    latitude: float         # radians
    longitude_west: float   # degrees, west positive
    zone_offset: int        # hours
    night_span: float       # hours: 24 less the night length configured
    report_switch: float
    min_altitude: float     # radians


def site_from_conf(text: str) -> Site:
    lines = text.splitlines()
    lat, lon, zone = read_numbers(lines[0])[:3]
    span = read_numbers(lines[1])[0]
    switch = read_numbers(lines[2])[0]
    minimum = read_numbers(lines[3])[0]
    pi = math.acos(-1.0)
    return Site(pi * lat / 180.0, lon, int(zone), 24.0 - span, switch, pi * minimum / 180.0)


def bundled_site() -> Site:
    return site_from_conf((BUNDLED_DATA / "conf.dat").read_text())


# --- The Sun's transit and events ---------------------------------------------------

SIDEREAL_EXCESS = 0.002737910021096468
HORIZON_ALTITUDE_32 = f32(-0.8333333)
ALWAYS_ABOVE, ALWAYS_BELOW = 100.0, -100.0


def meridian_transit_ut(jd: float, lon: float, ra0: float, dra: float) -> float:
    theta = sidereal_time_at_zero_ut(jd) - lon / 15.0
    h = ra0 - theta
    result = ra0 + dra * h / 24.0 - SIDEREAL_EXCESS * h - theta
    if result < 0:
        result += 24.0
    if result > 24:
        result -= 24.0
    return result


def sun_events(latitude: float, sun_dec: float, transit: float, night_span: float) -> tuple[list[float], float]:
    """The eight times (set, rise at the horizon, then -6, -12, -18 degrees)
    and the half-width of the night window."""
    pi = math.acos(-1.0)
    half_width = 12.0
    dpr = 180 / pi
    hpr = 12 / pi
    delta = sun_dec / dpr
    phi = latitude
    times = [0.0] * 8
    for k in range(4):
        h0 = (-6.0 * k if k else HORIZON_ALTITUDE_32) / dpr
        cos_h = (math.sin(h0) - math.sin(phi) * math.sin(delta)) / (math.cos(phi) * math.cos(delta))
        if -1 <= cos_h <= 1:
            H = math.acos(cos_h) * hpr
            times[2 * k] = transit + H
            times[2 * k + 1] = transit - H
            if k == 2:
                if 2 * H > night_span:
                    half_width = 7.0
                if 2 * H < night_span:
                    half_width = 12.0
        else:
            lowest = delta + phi - pi / 2 if phi > 0 else -delta - phi - pi / 2
            times[2 * k] = times[2 * k + 1] = ALWAYS_ABOVE if lowest > h0 else ALWAYS_BELOW
    return times, half_width


# --- Precession and the heliocentric corrections ----------------------------------------

HOURS_PER_RADIAN_STORED = 3.819718599319458
LIGHT_DAYS_PER_AU_STORED = 0.0057754600420594215
KM_PER_S_PER_AU_PER_YEAR_STORED = 4.7403998374938965


def precess_to_date(ra: float, dec: float, jd: float, coefficients) -> tuple[float, float]:
    pi = math.acos(-1.0)
    alpha = ra * pi / 12.0
    delta = dec * pi / 180.0
    s = (math.cos(delta) * math.cos(alpha), math.cos(delta) * math.sin(alpha), math.sin(delta))
    T = (jd - 51545.0) / 36525.0
    zeta, z, theta = ((a * T + b * T * T + c * T ** 3.0) * pi / 180.0 for a, b, c in coefficients)
    M = (
        (math.cos(zeta) * math.cos(z) * math.cos(theta) - math.sin(zeta) * math.sin(z),
         -math.sin(zeta) * math.cos(z) * math.cos(theta) - math.cos(zeta) * math.sin(z),
         -math.cos(z) * math.sin(theta)),
        (math.cos(zeta) * math.sin(z) * math.cos(theta) + math.sin(zeta) * math.cos(z),
         -math.sin(zeta) * math.sin(z) * math.cos(theta) + math.cos(zeta) * math.cos(z),
         -math.sin(z) * math.sin(theta)),
        (math.cos(zeta) * math.sin(theta), -math.sin(zeta) * math.sin(theta), math.cos(theta)),
    )
    x, y, w = (M[i][0] * s[0] + M[i][1] * s[1] + M[i][2] * s[2] for i in range(3))
    d = math.asin(w)
    a = math.acos(x / math.cos(d))
    if y < 0:
        a = 2 * pi - a
    ra_date = a * 12 / pi
    if ra_date < 0:
        ra_date += 24
    if ra_date > 24:
        ra_date -= 24
    return ra_date, d * 180 / pi


def heliocentric_terms(ra: float, dec: float, f: float, P, U) -> tuple[float, float]:
    k = HOURS_PER_RADIAN_STORED
    s = (math.cos(dec) * math.cos(ra / k), math.cos(dec) * math.sin(ra / k), math.sin(dec))
    L = [(p[0] * s[0] + p[1] * s[1] + p[2] * s[2]) * LIGHT_DAYS_PER_AU_STORED for p in P]
    V = [(u[0] * s[0] + u[1] * s[1] + u[2] * s[2]) * KM_PER_S_PER_AU_PER_YEAR_STORED for u in U]
    return L[0] + (L[1] - L[0]) * f, V[0] + (V[1] - V[0]) * f


AIRMASS_COEFFICIENTS_STORED = (0.0028750000055879354, 0.0008082999847829342, 0.001816099975258112)


def airmass_polynomial(height: float) -> float:
    pi = math.acos(-1.0)
    x0 = 1 / math.cos(pi / 2 - height)
    u = x0 - 1
    c2, c3, c1 = AIRMASS_COEFFICIENTS_STORED
    return x0 - c2 * u * u - c3 * u ** 3 - c1 * u


def airmass_kasten_young(height: float) -> float:
    """Kasten & Young 1989, Appl. Opt. 28, 4735: valid to the horizon."""
    h = math.degrees(height)
    return 1 / (math.sin(height) + 0.50572 * (h + 6.07995) ** -1.6364)


def airmass(height: float) -> float:
    """The polynomial down to where it meets Kasten & Young's formula (near
    6.27 degrees), the formula below it."""
    low, high = math.radians(3.0), math.radians(10.0)
    for _ in range(100):
        mid = (low + high) / 2
        if airmass_polynomial(mid) < airmass_kasten_young(mid):
            low = mid
        else:
            high = mid
    return airmass_kasten_young(height) if height < high else airmass_polynomial(height)


# --- Holding a test to what these scripts print ------------------------------------


def cpp_literal(line: str) -> str:
    return line.replace("\\", "\\\\").replace('"', '\\"').replace("\u00b0", "\\u00B0")


def missing_from_test(lines: list[str], test_source: Path) -> list[str]:
    """The non-empty lines that the test source does not hold as a whole
    string literal (or one that ends the line with a newline)."""
    text = test_source.read_text()
    return [line for line in lines if line and not any(
        f'"{cpp_literal(line)}{end}"' in text for end in ("", "\\n"))]


def report_missing(missing: list[str], test_source: Path) -> int:
    """Prints what the test does not hold; the exit status of a check."""
    for line in missing:
        print(f"{test_source.relative_to(REPO)} does not hold \"{line}\"")
    return 1 if missing else 0
