#!/usr/bin/env python3
"""Runs a test only where what it compares against or reads is there: a
program of another build (the default preset's ampliq-cli, say) or a tool.
Where one is missing the test says which, and how to get it, and exits 77,
which CTest reads through SKIP_RETURN_CODE: it did not run, and scripts/check
counts it so (failed under CI), rather than comparing with nothing.

    needs.py [--hint TEXT] PATH... -- COMMAND [ARG...]
"""

import os
import sys

SKIP_STATUS = 77


def main(argv):
    hint = ""
    if argv[:1] == ["--hint"]:
        hint, argv = argv[1], argv[2:]
    if "--" not in argv:
        sys.exit(__doc__)
    split = argv.index("--")
    needed, command = argv[:split], argv[split + 1:]
    if not command:
        sys.exit(__doc__)
    missing = [path for path in needed if not os.path.exists(path)]
    if missing:
        for path in missing:
            print(f"not run: {path} is not there", flush=True)
        if hint:
            print(hint, flush=True)
        return SKIP_STATUS
    os.execvp(command[0], command)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
