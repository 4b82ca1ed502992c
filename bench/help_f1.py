#!/usr/bin/env python3
"""F1 to the help window (or to "Failed to launch help.") and the program's
peak memory, for each help file given, on a private display under openbox:
the Linux window, or the Windows build under Wine (--wine). Each file is put
beside a copy of the program as ampliq.HLP; the time runs from F1 to the
first new window, the peak memory is the program process's VmHWM once that
window is up (under Wine, the process running ampliq.exe, not Wine's
launcher).

usage: help_f1.py [--wine] PROGRAM FILE...
    bench/help_files.py /tmp/help_files
    bench/help_f1.py build/default/ui/ampliq /tmp/help_files/*.html res/help/ampliq.html
    bench/help_f1.py --wine build/windows/ui/ampliq.exe /tmp/help_files/*.html
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "common"))
from private_desktop import PrivateDesktop, wait_until  # noqa: E402


def visible(desktop, pids):
    found = set()
    for pid in pids:
        found |= set(subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
            env=desktop.env, capture_output=True, text=True).stdout.split())
    return found


def title(desktop, window):
    return subprocess.run(["xdotool", "getwindowname", window], env=desktop.env,
                          capture_output=True, text=True).stdout.strip()


def program_pids(root, name):
    """The processes of a session whose command line names the program."""
    pids = [root]
    for line in subprocess.run(["pgrep", "-f", name], capture_output=True,
                               text=True).stdout.split():
        pids.append(int(line))
    return pids


def peak_kib(pids):
    peak = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except OSError:
            continue
    return peak


def measure(desktop, program, help_file, wine):
    with tempfile.TemporaryDirectory(prefix="ampliq-f1-") as folder:
        name = os.path.basename(program)
        copy = os.path.join(folder, name)
        shutil.copy(program, copy)
        shutil.copy(help_file, os.path.join(folder, "ampliq.HLP"))
        process = desktop.spawn(["wine", copy] if wine else [copy], cwd=folder)
        try:
            pids = lambda: program_pids(process.pid, copy) if wine else [process.pid]
            calculator = wait_until("the calculator", lambda: [
                w for w in visible(desktop, pids()) if title(desktop, w) == "Ampliq"], 60)[0]
            time.sleep(0.5)
            desktop.xdotool("windowactivate", "--sync", calculator)
            before = visible(desktop, pids())
            start = time.monotonic()
            desktop.xdotool("key", "F1")
            new = wait_until("a window after F1", lambda: visible(desktop, pids()) - before,
                             120, interval=0.01)
            seconds = time.monotonic() - start
            shown = title(desktop, sorted(new)[0])
            time.sleep(0.5)
            return seconds, peak_kib(pids()), shown
        finally:
            process.kill()
            process.wait()
            if wine:
                subprocess.run(["wineserver", "-k"], env=desktop.env)


def main():
    args = sys.argv[1:]
    wine = args[:1] == ["--wine"]
    if wine:
        args = args[1:]
    program, files = os.path.abspath(args[0]), args[1:]
    with PrivateDesktop("openbox") as desktop:
        if wine:
            desktop.env.update(WINEDEBUG="-all", WINEPREFIX=os.path.join(
                desktop.scratch.name, "wine"), WINEDLLOVERRIDES="mscoree,mshtml=")
        print(f"{'help file':32} {'F1 to window':>12} {'peak memory':>12}  window")
        for help_file in files:
            seconds, kib, shown = measure(desktop, program, help_file, wine)
            print(f"{os.path.basename(help_file):32} {seconds:10.2f} s {kib / 1024:9.1f} MB  "
                  f"{shown}", flush=True)


if __name__ == "__main__":
    main()
