#!/usr/bin/env python3
"""Times `ampliq-cli --batch` over a million realistic cases and over single long lines.

Generates the cases once (fixed seed: resistances with and without the K
suffix, levels, voltages with M/U/N suffixes, the Go actions alone and in
pairs, now and then a Clear or a text that is not a number), runs the batch
several times and reports the median in lines per second, beside `cat` over
the same file as the floor that reading and writing alone cost.

Then times one case alone on a line of 16 MiB less 1 KiB (just under the
limit, so answered), 50 MB and 200 MB (over it, so read past with an
error), and takes the peak memory for each: the time should grow with the
length, no faster, and the memory stay bounded by the limit.

    bench/cli_batch.py [path/to/ampliq-cli] [--lines N] [--runs N]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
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


LINE_LIMIT = 16 * 1024 * 1024
LONG_LINES = [  # (what, bytes in the line without its newline)
    ("16 MiB - 1 KiB, answered", LINE_LIMIT - 1024),
    ("50 MB, read past", 50_000_000),
    ("200 MB, read past", 200_000_000),
]


def write_long_case(path, size):
    """One case of `size` bytes that types a long text into PowerGain."""
    head, tail = '{"fields": {"PowerGain": "', '"}}\n'
    left = size - len(head) - len(tail) + 1
    chunk = "x" * (1 << 20)
    with open(path, "w") as case:
        case.write(head)
        while left > 0:
            case.write(chunk[:left])
            left -= len(chunk)
        case.write(tail)


def time_run(command, path, expected_status=0):
    """Wall-clock and CPU (user + system) seconds of one run."""
    with open(path, "rb") as source, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=source, stdout=sink)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != expected_status:
        sys.exit("%s exited with %d" % (" ".join(command), os.waitstatus_to_exitcode(status)))
    return elapsed, usage.ru_utime + usage.ru_stime


def median_run(command, path, runs, expected_status=0):
    """Medians of the wall-clock and the CPU seconds over `runs` runs."""
    results = [time_run(command, path, expected_status) for _ in range(runs)]
    return tuple(statistics.median(column) for column in zip(*results))


def answer_and_peak_memory(cli, path):
    """The answer to the line in `path` and the peak resident memory in MiB
    that ampliq-cli reached to give it, read while it waits for more input.
    (The ru_maxrss of wait4 would count this script's own memory too, which
    the child holds between fork and exec.)"""
    process = subprocess.Popen([cli, "--batch"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def feed():
        with open(path, "rb") as source:
            shutil.copyfileobj(source, process.stdin, 1 << 20)
        process.stdin.flush()

    feeder = threading.Thread(target=feed)
    feeder.start()
    answer = process.stdout.readline()
    feeder.join()
    with open("/proc/%d/status" % process.pid) as status:
        peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
    process.stdin.close()
    process.stdout.read()
    process.wait()
    return answer, peak / 1024


def time_long_lines(cli, folder, runs):
    """(what, bytes, wall s, CPU s, peak MiB, wall s of cat) for each long line."""
    path = os.path.join(folder, "long.jsonl")
    figures = []
    for what, size in LONG_LINES:
        write_long_case(path, size)
        answered = size <= LINE_LIMIT
        answer, peak = answer_and_peak_memory(cli, path)
        if (b'"error"' not in answer) != answered or not answer.endswith(b"\n"):
            sys.exit("unexpected answer to the %s line: %r" % (what, answer[:200]))
        del answer
        wall, cpu = median_run([cli, "--batch"], path, runs, 0 if answered else 1)
        cat, _ = median_run(["cat"], path, runs)
        figures.append((what, size, wall, cpu, peak, cat))
    os.remove(path)
    return figures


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

        cli, cli_cpu = median_run([args.cli, "--batch"], path, args.runs)
        cat, _ = median_run(["cat"], path, args.runs)
        os.remove(path)
        long_lines = time_long_lines(args.cli, folder, args.runs)

    print("ampliq-cli --batch: %d lines, median of %d runs: %.3f s, %.0f lines/s"
          " (CPU %.3f s, %.0f lines/s)"
          % (args.lines, args.runs, cli, args.lines / cli, cli_cpu, args.lines / cli_cpu))
    print("cat (reading and writing only): %.3f s, %.0f lines/s; ampliq-cli takes %.1fx as long"
          % (cat, args.lines / cat, cli / cat))
    print("one long line, median of %d runs:" % args.runs)
    for what, size, wall, cpu, peak, cat in long_lines:
        print("  %-25s %.3f s (CPU %.3f s, %4.0f MB/s), peak RSS %.1f MiB; cat %.3f s"
              % (what, wall, cpu, size / cpu / 1e6, peak, cat))
    wall = {size: wall for _, size, wall, _, _, _ in long_lines}
    cpu = {size: cpu for _, size, _, cpu, _, _ in long_lines}
    extra = cpu[200_000_000] - cpu[50_000_000]
    print("200 MB line / 50 MB line: %.2fx the CPU time, %.2fx the wall clock (at most 4 if"
          " linear, 16 if quadratic); the 150 MB more cost %.3f s of CPU"
          % (cpu[200_000_000] / cpu[50_000_000], wall[200_000_000] / wall[50_000_000], extra))


if __name__ == "__main__":
    main()
