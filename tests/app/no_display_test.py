"""Starts the real ampliq where there is no display to open its window on:
it must say so in one line and end with status 1 (not abort with a core
dump). Its arguments change nothing, --help and --version included.

usage: no_display_test.py AMPLIQ
"""

import os
import subprocess
import sys
import tempfile

# A display number that nothing serves.
UNSERVED_DISPLAY = ":64999"


def cases():
    # (name, arguments, environment added, status, standard output starts,
    #  the one line on standard error contains)
    return [
        ("no display, Qt's own choice", [], {}, 1, "", "no display"),
        ("no display, xcb asked for", [], {"QT_QPA_PLATFORM": "xcb"}, 1, "", "no display"),
        ("no display, wayland then xcb", [], {"QT_QPA_PLATFORM": "wayland;xcb"}, 1, "",
         "no display"),
        ("a display that does not answer", [],
         {"QT_QPA_PLATFORM": "xcb", "DISPLAY": UNSERVED_DISPLAY}, 1, "",
         f"could not connect to display {UNSERVED_DISPLAY}"),
        ("--version, no display", ["--version"], {}, 1, "", "no display"),
        ("--help, a display that does not answer", ["--help"],
         {"QT_QPA_PLATFORM": "xcb", "DISPLAY": UNSERVED_DISPLAY}, 1, "",
         f"could not connect to display {UNSERVED_DISPLAY}"),
    ]


def main():
    ampliq = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="ampliq-no-display-") as runtime_dir:
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        # An empty runtime folder: no Wayland socket to fall back on.
        base["XDG_RUNTIME_DIR"] = runtime_dir
        for name, args, added, status, out_start, err_line in cases():
            got = subprocess.run([ampliq, *args], env=dict(base, **added), capture_output=True,
                                 text=True, timeout=60, stdin=subprocess.DEVNULL)
            lines = got.stderr.splitlines()
            if err_line is None:
                err_ok = got.stderr == ""
            else:
                err_ok = len(lines) == 1 and err_line in lines[0] and got.stdout == ""
            if got.returncode != status or not got.stdout.startswith(out_start) or not err_ok:
                failures.append(f"{name}: status {got.returncode} (want {status}), "
                                f"stdout {got.stdout!r}, stderr {got.stderr!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
