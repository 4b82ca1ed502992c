#!/usr/bin/env python3
"""Times `ampliq-cli --batch` over a million realistic cases.

Generates the cases once (fixed seed: resistances with and without the K
suffix, levels, voltages with M/U/N suffixes, the Go actions alone and in
pairs, now and then a Clear or a text that is not a number), runs the batch
several times and reports the median in lines per second, beside `cat` over
the same file as the floor that reading and writing alone cost.

    bench/cli_batch.py [path/to/ampliq-cli] [--lines N] [--runs N]
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

RESISTANCES = ["50", "75", "600", "1k", "4.7k", "10K", "2.2k", "150", "8", "1e3", "47k", "0.5"]
LEVELS = ["0", "-10", "4", "+13", "-96.2", "10", "-3.0103", "20.5", "-60", "1.5e1", "abc", ""]
VOLTAGES = ["1", "500mV", "10uV", "2.19", "0.775", "3.3", "100n", "2", "1.0000E+000", "12", "250m"]
ACTIONS = [
    ["go-pin"], ["go-pout"], ["go-vin"], ["go-vout"],
    ["go-pin", "go-vout"], ["go-vin", "go-pout"], ["go-pin", "go-pout"], ["go-vin", "go-vout"],
    ["go-pin", "go-vout", "clear"], [],
]


def make_case(rng):
    fields = {}
    for side in ("in", "out"):
        if rng.random() < 0.9:
            fields["R" + side] = rng.choice(RESISTANCES)
        if rng.random() < 0.6:
            fields["P" + side] = rng.choice(LEVELS)
        if rng.random() < 0.6:
            fields["V" + side] = rng.choice(VOLTAGES)
    actions = rng.choice(ACTIONS)
    items = ", ".join('"%s": "%s"' % item for item in fields.items())
    names = ", ".join('"%s"' % name for name in actions)
    return '{"fields": {%s}, "actions": [%s]}\n' % (items, names)


def time_run(command, path):
    with open(path, "rb") as source, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        status = subprocess.run(command, stdin=source, stdout=sink).returncode
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("%s exited with %d" % (" ".join(command), status))
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli", nargs="?", default=os.path.join(ROOT, "build/default/cli/ampliq-cli"))
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    rng = random.Random(1)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "cases.jsonl")
        with open(path, "w") as cases:
            cases.writelines(make_case(rng) for _ in range(args.lines))

        # Every case must be answered, and none may be an error.
        with open(path, "rb") as source:
            answers = subprocess.run([args.cli, "--batch"], stdin=source, capture_output=True)
        lines = answers.stdout.count(b"\n")
        if answers.returncode != 0 or lines != args.lines or b'"error"' in answers.stdout:
            sys.exit("unexpected answers: status %d, %d lines" % (answers.returncode, lines))

        cli = statistics.median(time_run([args.cli, "--batch"], path) for _ in range(args.runs))
        cat = statistics.median(time_run(["cat"], path) for _ in range(args.runs))

    print("ampliq-cli --batch: %d lines, median of %d runs: %.3f s, %.0f lines/s"
          % (args.lines, args.runs, cli, args.lines / cli))
    print("cat (reading and writing only): %.3f s, %.0f lines/s; ampliq-cli takes %.1fx as long"
          % (cat, args.lines / cat, cli / cat))


if __name__ == "__main__":
    main()
