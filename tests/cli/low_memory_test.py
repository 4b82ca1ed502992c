"""Runs ampliq-cli --batch with little address space (RLIMIT_AS, as
`ulimit -v` sets it) on a thousand good cases, one long line that may not fit,
and good cases after it. Every answer before the long line must be there and
right, the long line gets its answer or an error that names it, the cases
after it are answered, and the exit status says whether a line failed: never
lost answers, never a crash. The same under `ulimit -v 12000`, where no
16 MiB line fits but small ones do; and a 16-million-digit number, which
the parser would quote whole in its message, gets a short error.

usage: low_memory_test.py AMPLIQ_CLI
"""

import json
import resource
import subprocess
import sys

LIMIT = 100_000 * 1024  # ulimit -v 100000
LINE_LIMIT = 16 << 20
GOOD_BEFORE, GOOD_AFTER = 1000, 3

HEAD, TAIL = '{"fields": {"Vout": "', '"}}'


def long_case(unit):
    """A case of exactly 16 MiB (in UTF-8) that types `unit` (a JSON
    string's piece of text) over and over into Vout."""
    count = (LINE_LIMIT - len(HEAD) - len(TAIL)) // len(unit.encode())
    line = HEAD + unit * count + TAIL
    return line + " " * (LINE_LIMIT - len(line.encode()))


# What the long line's text is made of. Each is valid: the answer is the
# text given back, which the limit may or may not leave room for.
LONG_LINES = [
    ("Latin-1 letters", "\u00e9"),
    ("escaped Latin-1 letters", "\\u00e9"),
    ("plain digits", "1"),
    # DEL is one byte in, a six-byte escape out: 96 MiB of answer.
    ("bytes answered as escapes", "\u007f"),
]


def good_case(i):
    return json.dumps({"fields": {"Rin": "50", "Pin": str(i % 40 - 20)}, "actions": ["go-pin"]})


def limiter(limit):
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


def check(cli, what, unit, limit=LIMIT, long_line=None, error_says=None):
    good = [good_case(i) for i in range(GOOD_BEFORE + GOOD_AFTER)]
    long_line = long_line or long_case(unit)
    assert len(long_line.encode()) <= LINE_LIMIT
    lines = good[:GOOD_BEFORE] + [long_line] + good[GOOD_BEFORE:]
    data = ("\n".join(lines) + "\n").encode()
    expected = subprocess.run([cli, "--batch"], input=("\n".join(good) + "\n").encode(),
                              capture_output=True, timeout=120).stdout.splitlines()

    done = subprocess.run([cli, "--batch"], input=data, capture_output=True, timeout=300,
                          preexec_fn=limiter(limit))
    answers = done.stdout.splitlines()
    problems = []
    if done.returncode not in (0, 1):
        problems.append(f"status {done.returncode}, stderr {done.stderr[-300:]!r}")
    if len(answers) != len(lines):
        problems.append(f"{len(answers)} answers to {len(lines)} lines")
    if answers[:GOOD_BEFORE] != expected[:GOOD_BEFORE]:
        problems.append("the answers before the long line differ")
    if answers[GOOD_BEFORE + 1:] != expected[GOOD_BEFORE:]:
        problems.append("the answers after the long line differ")
    if len(answers) > GOOD_BEFORE:
        answer = json.loads(answers[GOOD_BEFORE])
        if "error" in answer:
            message = answer["error"]
            if not message.startswith(f"line {GOOD_BEFORE + 1}: ") or len(message) > 200:
                problems.append(f"error {message[:300]!r}")
            if error_says and error_says not in message:
                problems.append(f"error {message[:300]!r}, not about {error_says!r}")
            if done.returncode != 1:
                problems.append(f"status {done.returncode} after an error line")
        elif error_says:
            problems.append(f"no error: {answers[GOOD_BEFORE][:300]!r}")
        else:
            if answer["Vout"] != json.loads('"' + unit + '"') * len(answer["Vout"]):
                problems.append("the long line's answer is not its text")
            if done.returncode != 0:
                problems.append(f"status {done.returncode} with every line answered")
        print(f"{what}: {'error' if 'error' in answer else 'answered'}, status {done.returncode}")
    for problem in problems:
        print(f"FAIL {what}: {problem}")
    return not problems


def main():
    cli = sys.argv[1]
    results = [check(cli, what, unit) for what, unit in LONG_LINES]
    # No room set aside for the longest line: small lines still fit.
    results.append(check(cli, "plain digits under ulimit -v 12000", "1", limit=12000 * 1024))
    number = '{"fields": {"Rin": ' + "9" * (LINE_LIMIT - 30) + "}}"
    results.append(check(cli, "a 16-million-digit number", None,
                         long_line=number, error_says='the text of field "Rin" must be a string'))
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
