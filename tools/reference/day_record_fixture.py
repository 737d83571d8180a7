#!/usr/bin/python3
"""The hand-made day record of tests/ephemeris/day_record_test.cpp.

A year-file record is 150 bytes: the 14 fields as little-endian IEEE 754
doubles at bytes 8·(k−1) (k = 1..14, in the order below), then 38 bytes that
hold nothing.  The fixture gives every field a value of its own, plausible
for 20 December and exact in binary, so that two fields swapped in both the
writer and the reader still fail the test.  This prints the table rows: the
field number, its byte offset, the eight bytes as they stand in the file,
and the value.

Run:  /usr/bin/python3 tools/reference/day_record_fixture.py [--check]
With --check it prints only the rows the test does not hold, failing then.
"""

import struct
import sys
from pathlib import Path

TEST = Path(__file__).resolve().parents[2] / "tests" / "ephemeris" / "day_record_test.cpp"

FIELDS = [
    ("moonRaQuadratic", 0.0078125),  # hours per day²
    ("moonDecQuadratic", -0.375),    # degrees per day²
    ("moonRaLinear", 0.875),         # hours per day
    ("moonDecLinear", -4.25),        # degrees per day
    ("moonRa", 13.5),                # hours
    ("moonDec", -12.5),              # degrees
    ("earthX", 0.0625),              # AU
    ("earthY", 0.90625),             # AU
    ("earthZ", 0.390625),            # AU
    ("sunRa", 17.75),                # hours
    ("sunRaPerDay", 0.0703125),      # hours per day
    ("sunDec", -23.25),              # degrees
    ("sunDecPerDay", 0.03125),       # degrees per day
    ("moonAge", 11.5),               # days
]


def rows():
    for k, (name, value) in enumerate(FIELDS, 1):
        raw = struct.pack("<d", value)
        assert struct.unpack("<d", raw)[0] == value
        text = " ".join("%02x" % b for b in raw)
        yield name, f'{{{k}, {8 * (k - 1)}, "{text}", {value!r},'


if __name__ == "__main__":
    if "--check" in sys.argv[1:]:
        source = TEST.read_text()
        missing = [row for _, row in rows() if row not in source]
        for row in missing:
            print(f"tests/ephemeris/day_record_test.cpp does not hold {row}")
        sys.exit(1 if missing else 0)
    for name, row in rows():
        print(f"{row}  // {name}")
