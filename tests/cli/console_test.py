"""Runs the Windows ampliq-cli.exe under Wine in a console (a terminal of
its own, through `script`) whose code page is 437, as cmd's is without
chcp 65001, and checks that the characters beyond ASCII show as typed: the
program must give the console characters, not UTF-8 bytes that the code
page would turn into others.

usage: console_test.py WINE AMPLIQ_CLI_EXE
"""

import os
import shlex
import subprocess
import sys

TOKENS = ["Vin=5\u00b5V", "Pin=\u0434\u0411\u043c", "Rout=1\u00e9"]
SHOWN = ["Vin = 5\u00b5V", "Pin = ???", "Rout = 1\u00e9"]


def main():
    wine, cli = sys.argv[1], os.path.abspath(sys.argv[2])
    program = "Z:" + cli.replace("/", "\\")
    inner = "chcp 437 >nul & " + subprocess.list2cmdline([program, *TOKENS])
    command = " ".join(shlex.quote(part) for part in [wine, "cmd", "/c", inner])
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    done = subprocess.run(["script", "-qec", command, "/dev/null"], capture_output=True,
                          timeout=180, env=environment, stdin=subprocess.DEVNULL)
    shown = done.stdout.decode("utf-8", "replace")
    missing = [text for text in SHOWN if text not in shown]
    if done.returncode != 0 or missing:
        print(f"status {done.returncode}; not shown: {missing}\n{shown!r}\n{done.stderr[-500:]!r}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
