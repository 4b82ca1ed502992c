#!/usr/bin/env python3
"""Start-up cost of ampliq beside a plain Qt dialog with the same controls.

For each run, on a private Xvfb display:
  time to map  from just before the program is started until the X server
               reports its top-level window mapped (a MapNotify on the root
               window; no polling);
  peak memory  the process's maximum resident set size (ru_maxrss from
               wait4), taken after the window has been shown for a moment
               and the program has been ended.
Runs alternate between the two programs (ABBA...) after warm-up runs;
medians and ratios are printed.

usage: bench/startup.py [--runs N] AMPLIQ REFERENCE
e.g.   bench/startup.py build/default/ui/ampliq build/default/bench/startup_reference
"""

import argparse
import ctypes
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The private X server is the tests' own.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "common"))
from private_desktop import PrivateDesktop

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19


class MapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * 24)]


class MapWatcher:
    """Reports top-level windows being mapped on one X display."""

    def __init__(self, display_name):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")
        root = self.x11.XDefaultRootWindow(self.display)
        self.x11.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.display, 0)
        self.fd = self.x11.XConnectionNumber(self.display)

    def drain(self):
        event = Event()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))

    def wait_for_map(self, deadline):
        """Time (perf_counter_ns) at which the next top-level window is mapped."""
        event = Event()
        while True:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.map.override_redirect:
                    return time.perf_counter_ns()
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError("no window was mapped")
            select.select([self.fd], [], [], remaining)


def measure(program, watcher, env, settle_seconds):
    watcher.drain()
    start = time.perf_counter_ns()
    process = subprocess.Popen(
        [program], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL
    )
    try:
        mapped = watcher.wait_for_map(time.monotonic() + 30)
        # Let the first paint happen: its memory belongs to the start-up cost.
        time.sleep(settle_seconds)
    finally:
        process.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(process.pid, 0)
    return (mapped - start) / 1e6, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("ampliq")
    parser.add_argument("reference")
    parser.add_argument("--runs", type=int, default=21, help="measured runs of each (default 21)")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured runs of each first")
    parser.add_argument("--settle", type=float, default=0.5, help="seconds shown before ending")
    args = parser.parse_args()
    desktop = PrivateDesktop()
    if desktop.missing():
        sys.exit("Xvfb is not installed (Debian package xvfb)")

    programs = {"ampliq": os.path.abspath(args.ampliq), "reference": os.path.abspath(args.reference)}
    with desktop, tempfile.TemporaryDirectory(prefix="ampliq-bench-") as scratch:
        os.chmod(scratch, 0o700)
        # The same plain environment for both: no session bus, so neither
        # starts an accessibility bridge or asks a portal for a theme.
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": scratch,
            "XDG_RUNTIME_DIR": scratch,
            "DISPLAY": desktop.display,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        }
        watcher = MapWatcher(desktop.display)
        results = {name: ([], []) for name in programs}
        for _ in range(args.warmup):
            for program in programs.values():
                measure(program, watcher, env, args.settle)
        order = list(programs)
        for run in range(args.runs):
            for name in order if run % 2 == 0 else reversed(order):
                ms, mib = measure(programs[name], watcher, env, args.settle)
                results[name][0].append(ms)
                results[name][1].append(mib)

    medians = {
        name: (statistics.median(times), statistics.median(peaks))
        for name, (times, peaks) in results.items()
    }
    print(f"{args.runs} interleaved runs each, after {args.warmup} warm-up runs each")
    print(f"{'':<10} | {'time to map (ms)':^23} | {'peak RSS (MiB)':^23}")
    print(f"{'program':<10} | {'median':>7} {'min':>7} {'max':>7} | {'median':>7} {'min':>7} {'max':>7}")
    for name, (times, peaks) in results.items():
        print(
            f"{name:<10} | {medians[name][0]:>7.1f} {min(times):>7.1f} {max(times):>7.1f}"
            f" | {medians[name][1]:>7.1f} {min(peaks):>7.1f} {max(peaks):>7.1f}"
        )
    time_ratio = medians["ampliq"][0] / medians["reference"][0]
    memory_ratio = medians["ampliq"][1] / medians["reference"][1]
    print(f"ratio ampliq / reference: time {time_ratio:.3f} (goal <= 1.10), "
          f"peak memory {memory_ratio:.3f} (goal <= 1.10)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
