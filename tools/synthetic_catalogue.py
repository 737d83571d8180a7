#!/usr/bin/python3
"""A synthetic catalogue in KATALOG.DAT's fixed columns, for the planner's
benchmarks and its test that a big catalogue gives what its stars give
alone.

Stars spread evenly over the sky (right ascension uniform, declination
uniform in its sine), periods log-uniform from 0.2 to 10 days, epochs in
1993-2022, and a half-width of 0.03 to 0.10 for seven stars in ten (the
rest, as contact binaries in the bundled catalogue, without one).  The
names are "SYN" and a number, unique; the same seed gives the same file.

Run:  /usr/bin/python3 tools/synthetic_catalogue.py STARS [SEED] > FILE
"""

from __future__ import annotations

import math
import random
import sys


def line(k: int, rng: random.Random) -> str:
    ra = rng.uniform(0.0, 24.0)
    dec = math.degrees(math.asin(rng.uniform(-1.0, 1.0)))
    epoch = rng.uniform(49000.0, 59900.0)
    period = math.exp(rng.uniform(math.log(0.2), math.log(10.0)))
    name = f"SYN{k:06d}"
    text = f" {name:<9}{ra:9.5f}{dec:9.5f}{epoch:11.4f}{period:11.7f}"
    if rng.random() < 0.7:
        text += f" .{round(rng.uniform(0.03, 0.10) * 1000):03d}"
    return text


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    stars = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) == 3 else 1)
    sys.stdout.write("".join(line(k, rng) + "\n" for k in range(1, stars + 1)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
