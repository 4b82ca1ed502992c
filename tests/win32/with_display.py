#!/usr/bin/env python3
"""Runs a command on a private X server (Xvfb), optionally under openbox.

    with_display.py [--window-manager openbox] [--screen WxH] COMMAND [ARG...]

The screen is 1280x1024 unless --screen says otherwise.

Openbox runs with a configuration of its own that binds no keys, so that
every key a test presses reaches the program. Exits with the command's
status, or 77 (skipped) when Xvfb or openbox is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP_STATUS = 77

OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <keyboard/>
</openbox_config>
"""


def start_xvfb(screen):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen + "x24", "-nolisten", "tcp",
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


def wait_for_window_manager(env, seconds=20):
    """It manages windows once it has announced itself on the root window."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                              capture_output=True, text=True).stdout
        if "window id" in root:
            return
        time.sleep(0.1)
    sys.exit("with_display.py: the window manager did not start")


def main(argv):
    window_manager = None
    screen = "1280x1024"
    while argv[:1] in (["--window-manager"], ["--screen"]) and len(argv) >= 2:
        if argv[0] == "--window-manager":
            window_manager = argv[1]
        else:
            screen = argv[1]
        argv = argv[2:]
    if not argv:
        sys.exit(__doc__)
    if shutil.which("Xvfb") is None or (window_manager and shutil.which(window_manager) is None):
        print("with_display.py: Xvfb or the window manager is not installed; skipped")
        return SKIP_STATUS
    server, display = start_xvfb(screen)
    env = dict(os.environ, DISPLAY=display)
    helpers = []
    scratch = tempfile.TemporaryDirectory(prefix="ampliq-display-")
    try:
        if window_manager:
            config = os.path.join(scratch.name, "rc.xml")
            with open(config, "w") as f:
                f.write(OPENBOX_CONFIG)
            helpers.append(subprocess.Popen(
                [window_manager, "--sm-disable", "--config-file", config], env=env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_for_window_manager(env)
        return subprocess.run(argv, env=env).returncode
    finally:
        for process in helpers + [server]:
            process.kill()
            process.wait()
        scratch.cleanup()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
