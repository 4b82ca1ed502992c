#!/usr/bin/env python3
"""Runs a command on a private X server (Xvfb), optionally under openbox.

    with_display.py [--window-manager openbox] COMMAND [ARG...]

Exits with the command's status, or 77 (skipped) when Xvfb is missing.
"""

import os
import shutil
import subprocess
import sys
import time

SKIP_STATUS = 77


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        display = announced.readline().strip()
    if not display:
        server.kill()
        sys.exit("with_display.py: Xvfb did not start")
    return server, ":" + display


def main(argv):
    window_manager = None
    if argv[:1] == ["--window-manager"]:
        window_manager, argv = argv[1], argv[2:]
    if not argv:
        sys.exit(__doc__)
    if shutil.which("Xvfb") is None or (window_manager and shutil.which(window_manager) is None):
        print("with_display.py: Xvfb or the window manager is not installed; skipped")
        return SKIP_STATUS
    server, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    helpers = []
    try:
        if window_manager:
            helpers.append(subprocess.Popen([window_manager], env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
            time.sleep(1)
        return subprocess.run(argv, env=env).returncode
    finally:
        for process in helpers + [server]:
            process.kill()
            process.wait()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
