"""Runs ampliq-cli --batch with little address space (RLIMIT_AS, as
`ulimit -v` sets it) on a thousand good cases, one long line that may not fit,
and good cases after it. Every answer before the long line must be there and
right, the long line gets its answer or an error that names it, the cases
after it are answered, and the exit status says whether a line failed: never
lost answers, never a crash. With no room even to start it says so.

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


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (LIMIT, LIMIT))


def check(cli, what, unit):
    good = [good_case(i) for i in range(GOOD_BEFORE + GOOD_AFTER)]
    long_line = long_case(unit)
    assert len(long_line.encode()) == LINE_LIMIT
    lines = good[:GOOD_BEFORE] + [long_line] + good[GOOD_BEFORE:]
    data = ("\n".join(lines) + "\n").encode()
    expected = subprocess.run([cli, "--batch"], input=("\n".join(good) + "\n").encode(),
                              capture_output=True, timeout=120).stdout.splitlines()

    done = subprocess.run([cli, "--batch"], input=data, capture_output=True, timeout=300,
                          preexec_fn=limit_memory)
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
            if done.returncode != 1:
                problems.append(f"status {done.returncode} after an error line")
        else:
            if answer["Vout"] != json.loads('"' + unit + '"') * len(answer["Vout"]):
                problems.append("the long line's answer is not its text")
            if done.returncode != 0:
                problems.append(f"status {done.returncode} with every line answered")
        print(f"{what}: {'error' if 'error' in answer else 'answered'}, status {done.returncode}")
    for problem in problems:
        print(f"FAIL {what}: {problem}")
    return not problems


def check_no_room_to_start(cli):
    """So little room that the line buffer does not fit: one line that says
    so, status 1, no abort."""
    def limit_tightly():
        resource.setrlimit(resource.RLIMIT_AS, (12 << 20, 12 << 20))
    done = subprocess.run([cli, "--batch"], input=b"{}\n", capture_output=True, timeout=60,
                          preexec_fn=limit_tightly)
    if (done.returncode, done.stdout, done.stderr) != (1, b"", b"ampliq-cli: out of memory\n"):
        print(f"FAIL no room to start: status {done.returncode}, {done.stdout[:200]!r}, "
              f"{done.stderr[:300]!r}")
        return False
    return True


def main():
    cli = sys.argv[1]
    results = [check(cli, what, unit) for what, unit in LONG_LINES]
    results.append(check_no_room_to_start(cli))
    sys.exit(0 if all(results) else 1)


if __name__ == "__main__":
    main()
