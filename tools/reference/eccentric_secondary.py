#!/usr/bin/python3
"""The phase of the secondary minimum of an eccentric eclipsing binary
(tests/cli/eccentric_orbit_test.cpp).

For an orbit seen edge-on (inclination 90 degrees) the minima fall at the
conjunctions: the primary where the true anomaly is 90 degrees - omega, the
secondary where it is 270 degrees - omega (omega the argument of periastron
of the primary star).  Each true anomaly gives its eccentric and mean
anomaly (Kepler's equation, M = E - e sin E); the secondary's phase is the
difference of the mean anomalies as a fraction of the orbit.  For e = 0 it
is 0.5; for e cos omega > 0 the secondary comes after phase 0.5.

The test's synthetic systems are given by e and omega; each line printed is
a row of the test's table of stars, whose secondary_phase the test then
finds in nocta's minima and in nocta star's phase.

Run:  /usr/bin/python3 tools/reference/eccentric_secondary.py [--check]
With --check it prints only the lines the test does not hold, failing then.
"""

from __future__ import annotations

import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import nocta_reference as ref  # noqa: E402

TEST = ref.REPO / "tests" / "cli" / "eccentric_orbit_test.cpp"

# name, e, omega (degrees)
SYSTEMS = [
    ("Ecc One", 0.30, 60.0),
    ("Ecc Two", 0.45, 200.0),
    ("Ecc Round", 0.0, 90.0),
]


def mean_anomaly(true_anomaly: float, e: float) -> float:
    eccentric = 2 * math.atan2(math.sqrt(1 - e) * math.sin(true_anomaly / 2),
                               math.sqrt(1 + e) * math.cos(true_anomaly / 2))
    return eccentric - e * math.sin(eccentric)


def secondary_phase(e: float, omega_degrees: float) -> float:
    omega = math.radians(omega_degrees)
    primary = mean_anomaly(math.pi / 2 - omega, e)
    secondary = mean_anomaly(3 * math.pi / 2 - omega, e)
    return ((secondary - primary) / (2 * math.pi)) % 1.0


def expected_lines() -> list[str]:
    return [f"{name} e={e:.2f} omega={omega:.0f}: secondary_phase {secondary_phase(e, omega):.6f}"
            for name, e, omega in SYSTEMS]


def main(argv: list[str]) -> int:
    lines = expected_lines()
    if argv and argv[0] == "--check":
        return ref.report_missing(ref.missing_from_test(lines, TEST), TEST)
    for line in lines:
        print(f"\"{line}\"")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
