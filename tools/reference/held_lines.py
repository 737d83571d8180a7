"""The way a reference script hands its expectations to a test: it prints
the lines the test holds, or, with --check, only those the test does not
hold, failing then."""

from __future__ import annotations

from pathlib import Path


def print_or_check(lines: list[str], test: Path, argv: list[str]) -> int:
    """The exit status of a script printing `lines` for `test`."""
    if argv and argv[0] == "--check":
        held = test.read_text()
        missing = [l for l in lines if l not in held]
        for l in missing:
            print(f"the test does not hold: {l}")
        return 1 if missing else 0
    print("\n".join(lines))
    return 0
