#!/usr/bin/env python3
"""Runs a command on a private X server (Xvfb), optionally under openbox.

    with_display.py [--window-manager openbox] [--screen WxH] COMMAND [ARG...]

The screen is 1280x1024 unless --screen says otherwise. The desktop is the
tests' own (tests/common/private_desktop.py): openbox binds no keys, so that
every key a test presses reaches the program. Exits with the command's
status, or 77 (skipped) when Xvfb or openbox is missing.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_desktop import PrivateDesktop
from skip_status import SKIP_STATUS


def main(argv):
    options = {"--window-manager": None, "--screen": "1280x1024"}
    while argv[:1] and argv[0] in options and len(argv) >= 2:
        options[argv[0]] = argv[1]
        argv = argv[2:]
    if not argv:
        sys.exit(__doc__)
    desktop = PrivateDesktop(options["--window-manager"], options["--screen"])
    missing = desktop.missing()
    if missing:
        print(f"with_display.py: not installed: {', '.join(missing)}; skipped")
        return SKIP_STATUS
    with desktop:
        return subprocess.run(argv, env=desktop.env).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
