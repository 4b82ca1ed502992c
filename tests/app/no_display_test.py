"""Starts the real ampliq where there is no display to open its window on:
it must say so in one line and end with status 1 (not abort with a core
dump), also when the display takes the connection and never answers. Its
arguments change nothing, --help and --version included. Where the system
has no fonts at all, it says so in one line.

usage: no_display_test.py AMPLIQ
"""

import os
import select
import socket
import subprocess
import sys
import tempfile
import time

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
        ("a Wayland display that is not there", [],
         {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-unserved"}, 1, "",
         "wl_display"),
        ("--version, no display", ["--version"], {}, 1, "", "no display"),
        ("--help, a display that does not answer", ["--help"],
         {"QT_QPA_PLATFORM": "xcb", "DISPLAY": UNSERVED_DISPLAY}, 1, "",
         f"could not connect to display {UNSERVED_DISPLAY}"),
    ]


def silent_display():
    """A listening X display on the loopback that takes connections (the
    kernel completes them) and never says a word; its number."""
    for number in range(150, 400):
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            server.bind(("127.0.0.1", 6000 + number))
        except OSError:
            server.close()
            continue
        server.listen(8)
        return server, f"127.0.0.1:{number}"
    raise RuntimeError("no free X display port on the loopback")


# Ampliq gives up on a silent display after a few seconds, not at once and
# never later than this.
SILENT_DISPLAY_SECONDS = (2, 20)

NO_FONTS_CONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>{cache}</cachedir></fontconfig>
"""


def no_fonts_said(ampliq, base, scratch):
    """ampliq on the offscreen platform with a fontconfig that knows no font:
    the one line that says so, read within the deadline; None if it never came."""
    config = os.path.join(scratch, "no-fonts.conf")
    with open(config, "w") as f:
        f.write(NO_FONTS_CONFIG.format(cache=os.path.join(scratch, "fc-cache")))
    env = dict(base, QT_QPA_PLATFORM="offscreen", FONTCONFIG_FILE=config)
    program = subprocess.Popen([ampliq], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            ready, _, _ = select.select([program.stderr], [], [], 0.5)
            if ready:
                line = program.stderr.readline().decode(errors="replace")
                if "no fonts" in line:
                    return line
                if not line:
                    return None
        return None
    finally:
        program.kill()
        program.wait()
        program.stderr.close()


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
        server, display = silent_display()
        with server:
            for platform in ("xcb", None):
                env = dict(base, DISPLAY=display)
                if platform:
                    env["QT_QPA_PLATFORM"] = platform
                started = time.monotonic()
                try:
                    got = subprocess.run([ampliq], env=env, capture_output=True, text=True,
                                         timeout=SILENT_DISPLAY_SECONDS[1],
                                         stdin=subprocess.DEVNULL)
                except subprocess.TimeoutExpired:
                    failures.append(f"a silent display ({platform or 'the default'}): still "
                                    f"waiting after {SILENT_DISPLAY_SECONDS[1]} s")
                    continue
                took = time.monotonic() - started
                lines = got.stderr.splitlines()
                if (got.returncode != 1 or len(lines) != 1 or "does not answer" not in lines[0]
                        or display not in lines[0] or took < SILENT_DISPLAY_SECONDS[0]):
                    failures.append(f"a silent display: status {got.returncode} after {took:.1f} s, "
                                    f"stderr {got.stderr!r}")
        line = no_fonts_said(ampliq, base, runtime_dir)
        if line is None or line.count("\n") != 1:
            failures.append(f"no fonts at all: no one-line message ({line!r})")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
