"""Runs two builds of ampliq-cli on the same input and fails unless every
byte of their output and their exit status agree: the Windows build (under
Wine) against the one for this machine. Arguments with characters beyond
ASCII go in through a UTF-8 locale, which Wine hands to the Windows program
as Unicode; an output that nobody reads must fail with the same message.
With --node, the batch's answers are compared with those of ampliq-core.mjs
run by Node.js (tests/web/core_module_batch.mjs).

usage: same_answers.py REFERENCE_CLI OTHER_CLI [RUNNER...]
       same_answers.py --node REFERENCE_CLI AMPLIQ_CORE_MJS
RUNNER (for example wine) starts OTHER_CLI.
"""

import itertools
import json
import os
import random
import select
import struct
import subprocess
import sys

FIELDS = ["Rin", "Pin", "Vin", "Rout", "Pout", "Vout", "PowerGain", "VoltageGain"]
ACTIONS = ["go-pin", "go-pout", "go-vin", "go-vout", "clear"]
TEXTS = [
    "", "0", "-0", "50", "1k", "4K7", "4.7k", "1.5E3K", "-10", "0.03", "10 dBm", "2", "500mV",
    "2.2u", "10n", "1MU", "1E400", "-1E400", "1E-400", "4.9e-324", "1.7976931348623157e308",
    "abc", " 12", "\t7", "-.5e1", "1,5", "12345678901234567890", "0.25", "-3.0103", "Caf\u00e9",
    "99999999999", "1e-300", "6.3246E-001",
]


def number_text(rng):
    """A number as someone might type it, or as the calculator wrote it,
    or any double at all."""
    kind = rng.randrange(3)
    if kind == 0:
        return f"{rng.uniform(-1000, 1000):.{rng.randint(0, 17)}g}"
    if kind == 1:
        return f"{rng.randint(1, 9)}.{rng.randrange(10**8)}E{rng.randint(-330, 320)}"
    value = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]
    return repr(value)


def cases(seed=20261215, count=3000):
    rng = random.Random(seed)
    for _ in range(count):
        fields = {name: rng.choice(TEXTS) if rng.random() < 0.7 else number_text(rng)
                  for name in rng.sample(FIELDS, rng.randint(0, 6))}
        actions = [rng.choice(ACTIONS) for _ in range(rng.randint(0, 4))]
        yield json.dumps({"fields": fields, "actions": actions})
    # Bad lines too: their messages must agree as well.
    yield '{"fields": {"Rn": "50"}}'
    yield '{"actions": ["go"]}'
    yield "not json"


# Lines as bytes a file may hold: UTF-8 and Latin-1 letters, a character
# beyond Latin-1, a NUL, carriage returns, blanks.
BYTE_LINES = [
    b'{"fields": {"Rin": "Caf\xc3\xa9", "Vin": "5\xc2\xb5"}}',
    b'{"fields": {"Rin": "Caf\xe9"}}',
    b'{"fields": {"Rin": "\xe2\x82\xac5"}}',
    b'{"fields": {"Rin": "1\x00"}}',
    b'{"fields": {"Pin": "-10", "Rin": "50"}, "actions": ["go-pin"]}\r',
    b" \t\r",
    b"",
    b"{}",
]


def batch_input(count=3000):
    return ("\n".join(cases(count=count)) + "\n").encode() + b"\n".join(BYTE_LINES) + b"\n"


UTF8_LOCALE = dict(os.environ, LC_ALL="C.UTF-8")

# A minus sign (which a code page turns into a hyphen), a Latin-1 letter, a
# Greek one and a character beyond the Basic Multilingual Plane.
NON_ASCII = ["Pin=\u221210", "Rin=50\u03a9", "Vin=\u00e95", "Rout=1k\U0001f600", "Vout=2"]


def run(command, data=b""):
    done = subprocess.run(command, input=data, capture_output=True, timeout=120, env=UTF8_LOCALE)
    return done.returncode, done.stdout, done.stderr


def run_unread(command):
    """Runs a batch whose answers meet a pipe that its reader has closed."""
    with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, env=UTF8_LOCALE) as child:
        child.stdout.close()
        _, err = child.communicate(b"{}\n" * 20000, timeout=120)
        return child.returncode, b"", err


def answers_as_it_goes(command):
    """Whether a batch answers a line while its input stays open, as a
    script that writes a line and waits for its answer needs."""
    with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, env=UTF8_LOCALE) as child:
        child.stdin.write(b'{"fields": {"Rin": "50", "Pin": "-10"}, "actions": ["go-pin"]}\n')
        child.stdin.flush()
        readable, _, _ = select.select([child.stdout], [], [], 60)
        answer = child.stdout.readline() if readable else b""
        child.stdin.close()
        child.wait(timeout=120)
        return answer


def same_answers_from_node(reference, module):
    """The batch, plain and strict, through ampliq-core.mjs: more cases, as
    its numbers go through other conversions than the programs'."""
    batch = batch_input(count=30000)
    driver = os.path.join(os.path.dirname(__file__), "..", "web", "core_module_batch.mjs")
    failures = 0
    for options in ([], ["--strict"]):
        expected = run([reference, "--batch", *options], batch)
        got = run(["node", driver, module, *options], batch)
        if got != expected:
            failures += 1
            print(f"differs: --batch {options}: status {got[0]} vs {expected[0]}, "
                  f"{len(got[1])} vs {len(expected[1])} bytes out, error {got[2][:300]!r}")
            for a, b in itertools.zip_longest(got[1].splitlines(), expected[1].splitlines()):
                if a != b:
                    print(f"  first differing line: {a!r} vs {b!r}")
                    break
    lines = batch.count(b"\n")
    print(f"{2 - failures} passed, {failures} failed ({lines} batch lines, plain and strict)")
    return 1 if failures else 0


def main():
    if sys.argv[1] == "--node":
        return same_answers_from_node(sys.argv[2], sys.argv[3])
    reference, other, runner = sys.argv[1], sys.argv[2], sys.argv[3:]
    batch = batch_input()
    checks = [(["--batch"], batch), (["--json", "Rin=50", "Pin=-10", "go-pin"], b"")]
    checks += [([], b""), (["--version"], b""), (["--frobnicate"], b"")]
    tokens = ["Rin=50", "Pin=-10", "go-pin", "Rout=1k", "Vout=2", "go-vout", "Pout=10", "go-pout"]
    checks += [(tokens[:n], b"") for n in (3, 6, 8)]
    checks += [(["/?"], b""), (["-?", "--bogus"], b"")]
    checks += [(NON_ASCII + ["go-pin", "go-vin", "go-vout"], b""), (["--json", *NON_ASCII], b"")]
    checks += [(["\u00e9=1"], b"")]
    checks += [(["--batch"], None)]
    failures = 0
    for (arguments, data) in checks:
        if data is None:
            expected = run_unread([reference, *arguments])
            got = run_unread([*runner, other, *arguments])
        else:
            expected = run([reference, *arguments], data)
            got = run([*runner, other, *arguments], data)
        if got != expected:
            failures += 1
            print(f"differs: {arguments[:4]}: status {got[0]} vs {expected[0]}, "
                  f"{len(got[1])} vs {len(expected[1])} bytes out, "
                  f"error {got[2][:120]!r} vs {expected[2][:120]!r}")
            for a, b in itertools.zip_longest(got[1].splitlines(), expected[1].splitlines()):
                if a != b:
                    print(f"  first differing line: {a!r} vs {b!r}")
                    break
    checks.append("streaming")
    expected = answers_as_it_goes([reference, "--batch"])
    got = answers_as_it_goes([*runner, other, "--batch"])
    if not expected or got != expected:
        failures += 1
        print(f"differs: the answer to a line while the input stays open: {got!r} vs {expected!r}")
    lines = batch.count(b"\n")
    print(f"{len(checks) - failures} passed, {failures} failed ({lines} batch lines)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
