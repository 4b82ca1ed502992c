#!/usr/bin/env python3
"""Runs a Windows program under Wine with the system's DPI set to a value,
as a user's display settings would, in a Wine prefix of its own beside the
usual one so that other tests keep 96 DPI.

    at_dpi.py DPI WINE PROGRAM [ARGS...]
"""
import os
import pathlib
import subprocess
import sys


def main() -> int:
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    dpi, wine, command = int(sys.argv[1]), sys.argv[2], sys.argv[2:]
    env = dict(os.environ)
    base = env.get("WINEPREFIX") or str(pathlib.Path.home() / ".wine")
    env["WINEPREFIX"] = f"{base.rstrip('/')}-{dpi}dpi"
    # Read by Wine as each program starts: the same place as Windows' own
    # setting of the display's scale.
    subprocess.run([wine, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    return subprocess.run(command, env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
