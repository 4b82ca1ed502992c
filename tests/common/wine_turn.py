#!/usr/bin/env python3
"""Runs a test's command under Wine as that Wine prefix's one user, then
ends the prefix's wineserver and every program it still serves.

    wine_turn.py [--dpi DPI] COMMAND [ARG...]

One wineserver serves every program of a prefix, and the desktop that it
keeps lives on the display of the program that started it, for a few
seconds after the last one ends. A test that came next on a display of its
own would find its windows on the display of the one before (or on none).
CTest gives the window tests of a prefix turns (RESOURCE_LOCK); this starts
and ends each turn with no wineserver. --dpi names the prefix that
tests/win32/at_dpi.py keeps for that DPI. Exits with the command's status.
"""

import os
import pathlib
import subprocess
import sys


def main(argv):
    dpi = None
    if argv[:1] == ["--dpi"] and len(argv) >= 2:
        dpi, argv = argv[1], argv[2:]
    if not argv:
        sys.exit(__doc__)
    env = dict(os.environ)
    prefix = env.get("WINEPREFIX") or str(pathlib.Path.home() / ".wine")
    if dpi:
        prefix = f"{prefix.rstrip('/')}-{dpi}dpi"
    env["WINEPREFIX"] = prefix
    # Before too: a test killed on its timeout leaves its programs running.
    end_wineserver(env)
    try:
        return subprocess.run(argv).returncode
    finally:
        end_wineserver(env)


def end_wineserver(env):
    # Nothing to end when no program of the prefix runs.
    for option in ("-k", "-w"):
        subprocess.run(["wineserver", option], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
