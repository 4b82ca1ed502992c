#!/usr/bin/env python3
"""Start-up cost of ampliq.exe under Wine beside a plain Win32 dialog program
with the same controls.

For each run, on a private Xvfb display and in a private Wine prefix:
  time to map  from just before `wine PROGRAM.exe` is started until the X
               server reports a top-level window named "Ampliq" mapped (a
               MapNotify on the root window, or the name's PropertyNotify if
               the window is named after it is mapped; no polling);
  CPU time     user and system time of the Wine process over the whole
               run (from wait4): steadier than the wall clock on a busy
               machine, though it leaves out the wineserver's share;
  peak memory  the Wine process's maximum resident set size (ru_maxrss from
               wait4).
Each program is closed after its window has been shown for a moment, as a
window manager closes one (WM_DELETE_WINDOW), which it ends on as it ends on
Escape.
The prefix is made, and a persistent wineserver with Wine's own system
processes started, before any run, so neither is counted. Runs alternate
between the two programs (ABBA...) after warm-up runs; medians and ratios
are printed.

The CPU time and memory are those of the process that the loader starts,
which must be the program's own: the 64-bit loader (wine64) for 64-bit
programs, the 32-bit one for 32-bit programs. Debian's `wine` with wine32
installed starts a 32-bit stub (start.exe) that hands a 64-bit program to
another process and waits, so its figures would be the stub's. The loader
is chosen from the programs' PE header unless --wine names one.

usage: bench/wine_startup.py [--runs N] [--wine LOADER] PROGRAM.exe REFERENCE.exe
e.g.   bench/wine_startup.py build/windows/ui/ampliq.exe \\
           build/windows/bench/minimal_dialog_win32.exe
"""

import argparse
import ctypes
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from startup import MAP_NOTIFY, MapEvent, MapWatcher

# The private X server and the PE header reader are the tests' own.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "common"))
from pe_header import pe_machine
from private_desktop import PrivateDesktop

PROPERTY_CHANGE_MASK = 1 << 22
UNMAP_NOTIFY = 18
PROPERTY_NOTIFY = 28
CLIENT_MESSAGE = 33
ANY_PROPERTY_TYPE = 0
NO_EVENT_MASK = 0
SETUP_SECONDS = 120
START_SECONDS = 60
EXIT_SECONDS = 15
MEASURES = {"map": "time to map (ms)", "cpu": "CPU time (ms)", "rss": "peak RSS (MiB)"}


class PropertyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("atom", ctypes.c_ulong),
        ("time", ctypes.c_ulong),
        ("state", ctypes.c_int),
    ]


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class Event(ctypes.Union):
    _fields_ = [
        ("type", ctypes.c_int),
        ("map", MapEvent),  # also the layout of an UnmapNotify
        ("property", PropertyEvent),
        ("pad", ctypes.c_long * 24),
    ]


# Wine's windows come and go between our requests: an error about a window
# that is already gone is expected, and Xlib's default handler would exit.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_x_errors = ERROR_HANDLER(lambda display, error: 0)


class NamedMapWatcher(MapWatcher):
    """Reports when a top-level window of a given name is mapped, and closes
    it as a window manager would."""

    def __init__(self, display_name, name):
        super().__init__(display_name)
        x11 = self.x11
        # Events of this module's union as well as the base class's.
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XSetErrorHandler.argtypes = [ERROR_HANDLER]
        x11.XSetErrorHandler(ignore_x_errors)
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
        ]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XSendEvent.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
            ctypes.POINTER(ClientMessageEvent),
        ]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        self.name = name.encode()
        self.name_atoms = {self.atom(b"_NET_WM_NAME"), self.atom(b"WM_NAME")}
        self.wm_protocols = self.atom(b"WM_PROTOCOLS")
        self.wm_delete_window = self.atom(b"WM_DELETE_WINDOW")

    def atom(self, name):
        return self.x11.XInternAtom(self.display, name, 0)

    def window_names(self, window):
        names = []
        for atom in self.name_atoms:
            kind, size, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_void_p()
            count, after = ctypes.c_ulong(), ctypes.c_ulong()
            status = self.x11.XGetWindowProperty(
                self.display, window, atom, 0, 256, 0, ANY_PROPERTY_TYPE, ctypes.byref(kind),
                ctypes.byref(size), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data),
            )
            if status == 0 and data.value:
                if size.value == 8:
                    names.append(ctypes.string_at(data.value, count.value))
                self.x11.XFree(data)
        return names

    def wait_for_named_map(self, process, deadline):
        """(perf_counter_ns, window) when a window of the name is first both
        mapped and named; raises if the process ends before."""
        event = Event()
        mapped = set()  # mapped top-level windows with another name so far
        while True:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.map.override_redirect:
                    window = event.map.window
                    now = time.perf_counter_ns()
                    # Watch for a later name before reading the present one,
                    # so that a change in between is not lost.
                    self.x11.XSelectInput(self.display, window, PROPERTY_CHANGE_MASK)
                    if self.name in self.window_names(window):
                        self.x11.XSelectInput(self.display, window, NO_EVENT_MASK)
                        return now, window
                    mapped.add(window)
                elif event.type == UNMAP_NOTIFY:
                    mapped.discard(event.map.window)
                elif event.type == PROPERTY_NOTIFY:
                    change = event.property
                    if (change.window in mapped and change.atom in self.name_atoms
                            and self.name in self.window_names(change.window)):
                        now = time.perf_counter_ns()
                        self.x11.XSelectInput(self.display, change.window, NO_EVENT_MASK)
                        return now, change.window
            if process.poll() is not None:
                raise RuntimeError(
                    f"{process.args[-1]} ended with status {process.returncode} before a "
                    f"window named {self.name.decode()!r} was mapped"
                )
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"no window named {self.name.decode()!r} was mapped")
            # The process's end is noticed within a tenth of a second; a map
            # wakes this at once.
            select.select([self.fd], [], [], min(remaining, 0.1))

    def close(self, window):
        message = ClientMessageEvent(
            type=CLIENT_MESSAGE, window=window, message_type=self.wm_protocols, format=32
        )
        message.data[0] = self.wm_delete_window
        self.x11.XSendEvent(self.display, window, 0, NO_EVENT_MASK, ctypes.byref(message))
        self.x11.XFlush(self.display)


PE_64_BIT = 0x8664
LOADERS_64 = ("wine64", "/usr/lib/wine/wine64", "/usr/lib64/wine/wine64")


def machine_of(path):
    with open(path, "rb") as f:
        return pe_machine(f.read(4096))


def own_loader(programs):
    """The loader that runs the programs in its own process (see above)."""
    machines = {machine_of(p) for p in programs}
    if len(machines) != 1:
        sys.exit("wine_startup.py: the program and the reference are built for different "
                 "processors")
    if machines == {PE_64_BIT}:
        for loader in LOADERS_64:
            if shutil.which(loader):
                return loader
        sys.exit("wine_startup.py: no 64-bit Wine loader (wine64) for 64-bit programs")
    return "wine"


def wait_for_exit(pid, seconds):
    """(status, rusage) of the child, or None if it is still running."""
    deadline = time.monotonic() + seconds
    while True:
        waited, status, usage = os.wait4(pid, os.WNOHANG)
        if waited:
            return status, usage
        if time.monotonic() > deadline:
            return None
        time.sleep(0.005)


def prepare_prefix(wine, env):
    """Makes the prefix and leaves a persistent wineserver and Wine's system
    processes running in it. Returns the process that keeps the latter."""
    subprocess.run(["wineserver", "-p"], env=env, check=True, timeout=SETUP_SECONDS)
    subprocess.run(
        [wine, "wineboot", "--init"], env=env, check=True, timeout=SETUP_SECONDS,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    )
    # The server ends the system processes (the desktop, services) whenever
    # the last program ends, and each start would pay for starting them
    # again; on Windows they are always running. An idle command prompt,
    # waiting for input, keeps them.
    return subprocess.Popen(
        [wine, "cmd.exe"], env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )


def measure(wine, program, watcher, env, settle_seconds):
    watcher.drain()
    start = time.perf_counter_ns()
    process = subprocess.Popen(
        [wine, program], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    ended = None
    try:
        mapped, window = watcher.wait_for_named_map(process, time.monotonic() + START_SECONDS)
        # Let the first paint happen: its memory belongs to the start-up cost.
        time.sleep(settle_seconds)
        watcher.close(window)
        ended = wait_for_exit(process.pid, EXIT_SECONDS)
        if ended is None:
            raise RuntimeError(f"{program} did not end when its window was closed")
    finally:
        if ended is None and process.returncode is None:
            process.kill()
            process.wait()
    status, usage = ended
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{program} ended with status {os.waitstatus_to_exitcode(status)}")
    return {
        "map": (mapped - start) / 1e6,
        "cpu": (usage.ru_utime + usage.ru_stime) * 1e3,
        "rss": usage.ru_maxrss / 1024.0,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("reference")
    parser.add_argument("--runs", type=int, default=21, help="measured runs of each (default 21)")
    parser.add_argument("--warmup", type=int, default=2, help="unmeasured runs of each first")
    parser.add_argument("--settle", type=float, default=0.5, help="seconds shown before closing")
    parser.add_argument("--name", default="Ampliq", help="the window's name (default Ampliq)")
    parser.add_argument(
        "--wine",
        help="the Wine loader to start the programs with (default: wine64 for 64-bit "
             "programs, wine for 32-bit ones)",
    )
    args = parser.parse_args()
    if args.wine is None:
        args.wine = own_loader([args.program, args.reference])
    desktop = PrivateDesktop()
    missing = desktop.missing() + [t for t in ("wineserver", args.wine) if shutil.which(t) is None]
    if missing:
        sys.exit(f"not installed: {', '.join(missing)} (Debian packages xvfb, wine, wine64)")

    programs = {"program": os.path.abspath(args.program),
                "reference": os.path.abspath(args.reference)}
    with desktop, tempfile.TemporaryDirectory(prefix="ampliq-wine-bench-") as scratch:
        os.chmod(scratch, 0o700)
        # The same plain environment for both. No Mono or Gecko: the prefix
        # would otherwise offer to install them in a dialog of its own.
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": scratch,
            "XDG_RUNTIME_DIR": scratch,
            "DISPLAY": desktop.display,
            "LANG": "C.UTF-8",
            "WINEPREFIX": os.path.join(scratch, "wine"),
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
        }
        os.mkdir(env["WINEPREFIX"])
        keeper = None
        try:
            watcher = NamedMapWatcher(desktop.display, args.name)
            keeper = prepare_prefix(args.wine, env)
            results = {name: {key: [] for key in MEASURES} for name in programs}
            for _ in range(args.warmup):
                for program in programs.values():
                    measure(args.wine, program, watcher, env, args.settle)
            order = list(programs)
            for run in range(args.runs):
                for name in order if run % 2 == 0 else reversed(order):
                    figures = measure(args.wine, programs[name], watcher, env, args.settle)
                    for key, value in figures.items():
                        results[name][key].append(value)
        except (RuntimeError, TimeoutError) as error:
            sys.exit(f"wine_startup.py: {error}")
        finally:
            if keeper is not None:
                keeper.kill()
                keeper.wait()
            # Ends the rest of the prefix's processes and the server.
            subprocess.run(["wineserver", "-k"], env=env, timeout=SETUP_SECONDS)

    medians = {
        name: {key: statistics.median(values) for key, values in figures.items()}
        for name, figures in results.items()
    }
    print(f"{args.runs} interleaved runs each under {args.wine}, "
          f"after {args.warmup} warm-up runs each; CPU and memory of the process "
          f"{args.wine} starts, the program's own")
    print(f"  program   = {args.program}")
    print(f"  reference = {args.reference}")
    print(f"{'':<10}" + "".join(f" | {title:^23}" for title in MEASURES.values()))
    print(f"{'':<10}" + f" | {'median':>7} {'min':>7} {'max':>7}" * len(MEASURES))
    for name, figures in results.items():
        print(f"{name:<10}" + "".join(
            f" | {medians[name][key]:>7.1f} {min(values):>7.1f} {max(values):>7.1f}"
            for key, values in figures.items()
        ))
    ratios = {key: medians["program"][key] / medians["reference"][key] for key in MEASURES}
    print(f"ratio program / reference: time to map {ratios['map']:.3f} (goal <= 1.2), "
          f"CPU {ratios['cpu']:.3f}, peak memory {ratios['rss']:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
