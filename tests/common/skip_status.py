#!/usr/bin/env python3
"""How a test run says that it did not wholly run: exit status 77, which
CTest reads through SKIP_RETURN_CODE, so that scripts/check counts and names
the test as skipped (and fails a CI run on it) rather than as passed.

As a program, runs a GoogleTest program whole, as under Wine where its cases
are not CTest tests of their own, and turns "passed, but some cases skipped",
which the program's status alone does not tell, into 77:

    skip_status.py COMMAND [ARG...]

A failure stays a failure: CTest's SKIP_REGULAR_EXPRESSION would call a run
skipped even when another of its cases failed.
"""

import re
import subprocess
import sys

SKIP_STATUS = 77

# GoogleTest's summary line, printed only when a case was skipped.
GTEST_SKIPPED = re.compile(rb"^\[  SKIPPED \] \d+ tests?, listed below:")


def unittest_status(result):
    """The exit status of a unittest run: 1 if anything failed or nothing
    ran, SKIP_STATUS if a test was skipped, else 0."""
    if not result.wasSuccessful() or result.testsRun == 0:
        return 1
    return SKIP_STATUS if result.skipped else 0


def main(argv):
    if not argv:
        sys.exit(__doc__)
    skipped = False
    # Passed on line by line, so that a run killed on a timeout still shows
    # how far it got.
    with subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT) as program:
        for line in program.stdout:
            skipped = skipped or GTEST_SKIPPED.match(line) is not None
            sys.stdout.buffer.write(line)
            sys.stdout.flush()
    if program.returncode == 0 and skipped:
        print("skip_status.py: some cases were skipped, so the run counts as skipped")
        return SKIP_STATUS
    return program.returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
