"""Runs ampliq-cli with arguments beyond ASCII, as typed in a UTF-8 locale,
and checks that it holds the texts the window would: the window's fields
are ISO 8859-1, so each character is one character ("?" beyond it), and a
suffix letter counts within the first 19 characters, not bytes. The plain
output is UTF-8 in columns of characters, control characters escaped.
Under Wine (RUNNER wine) the arguments reach the Windows program as Unicode.

With --table, it runs instead the table of typed texts that the Qt and
Win32 windows meet (tests/common/beyond_ascii_examples.h), as printed by
CASES_PROGRAM, and checks the eight texts of each.

usage: beyond_ascii_test.py [--table CASES_PROGRAM] AMPLIQ_CLI [RUNNER...]
"""

import json
import os
import subprocess
import sys

E9 = "\u00e9"
# (what it shows, field, text typed, text the window holds, its value)
CASES = [
    ("Latin-1 letters are one character each", "Rin", "1" + E9 * 9 + "K", "1" + E9 * 9 + "K",
     1000),
    ("past the 19th character the suffix is not read", "Rin", "1" + E9 * 18 + "K",
     "1" + E9 * 18 + "K", 1),
    ("micro sign", "Vin", "5\u00b5V", "5\u00b5V", 5),
    ("Cyrillic is beyond Latin-1", "Pin", "\u0434\u0411\u043c", "???", 0),
    ("a character beyond the basic plane is one ?", "Pin", "-3\U0001f600", "-3?", -3),
    ("minus sign is not a hyphen", "Pin", "\u221210", "?10", 0),
    ("no-break space and y with diaeresis", "Rout", "2\u00ff\u00a0k", "2\u00ff\u00a0k", 2000),
]

ENVIRONMENT = dict(os.environ, LC_ALL="C.UTF-8")


def run(command):
    done = subprocess.run(command, capture_output=True, timeout=120, env=ENVIRONMENT)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")


FIELDS = ["Rin", "Pin", "Vin", "Rout", "Pout", "Vout", "PowerGain", "VoltageGain"]


def run_table(cases_program, cli):
    cases = json.loads(subprocess.run([cases_program], capture_output=True, check=True,
                                      timeout=60).stdout.decode("utf-8"))
    failures = []
    for case in cases:
        status, out, err = run([*cli, "--json", *case["tokens"]])
        panel = json.loads(out) if status == 0 else {}
        texts = [panel.get(field) for field in FIELDS]
        if status != 0 or texts != case["after"]:
            failures.append(f"{case['name']}: status {status}, {texts} against {case['after']}"
                            f" {err[:200]!r}")
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(cases)} cases of the table, {len(failures)} failed")
    return 1 if failures else 0


def main():
    cli = sys.argv[1:]
    if cli[:1] == ["--table"] and len(cli) >= 3:
        return run_table(cli[1], cli[2:])
    failures = []
    for what, field, typed, held, value in CASES:
        status, out, err = run([*cli, "--json", f"{field}={typed}"])
        panel = json.loads(out) if status == 0 else {}
        if status != 0 or panel.get(field) != held or panel["values"][field] != value:
            failures.append(f"{what}: status {status}, {out.strip()[:200]!r} {err[:200]!r}")

    # The plain form: each unit stands in one column, however many bytes
    # the texts before it take, and no control character reaches the
    # terminal.
    status, out, err = run([*cli, f"Rin=1{E9 * 9}K", "Pin=\u0434\u0411", "Vin=\x1b]0;pwned\x07\x1b[2J",
                            "Rout=\u00b5"])
    rows = out.split("\n")
    if status != 0 or len(rows) < 3:
        failures.append(f"plain output: status {status}, {out!r} {err!r}")
    else:
        units = [rows[0].find("ohms"), rows[1].find("dBm"), rows[2].find("p-p")]
        if len(set(units)) != 1:
            failures.append(f"plain output: units at columns {units}:\n{out}")
        if rows[2].find("Vin = \\u001b]0;pwned\\u0007\\u001b[2J p-p") != 0:
            failures.append(f"plain output: the escapes are not shown escaped: {rows[2]!r}")
        if any(c < " " and c != "\n" for c in out):
            failures.append(f"plain output: a control character: {out!r}")
        if "Rin = 1" + E9 * 9 + "K" not in rows[0] or "Rout = \u00b5" not in rows[0]:
            failures.append(f"plain output: the texts are not as typed: {rows[0]!r}")

    for failure in failures:
        print("FAIL", failure)
    print(f"{len(CASES) + 1} checks, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
