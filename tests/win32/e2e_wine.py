#!/usr/bin/env python3
"""ampliq.exe under Wine as a user meets it: on the display given by DISPLAY
(run it through with_display.py, under openbox), with keys from the X server.

    e2e_wine.py WINE ampliq.exe

The window comes up captioned "Ampliq"; F1 opens the help window, on the
screen and clear of the calculator; the system menu's last entry opens the
About box, where F1 opens help too, clear of both, and Escape closes it; Escape, and Enter in a field, end the program with status 0.
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_desktop import wait_until
from skip_status import unittest_status

WINE, EXE = sys.argv[1], sys.argv[2]
START_SECONDS = 60  # a fresh Wine prefix is made on the first start


def xdotool(*args, check=True):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=check,
                          timeout=30).stdout


def visible(name):
    return xdotool("search", "--onlyvisible", "--name", f"^{name}$", check=False).split()


def press(window, *keys):
    xdotool("windowactivate", "--sync", window)
    for key in keys:
        xdotool("key", "--clearmodifiers", key)
        time.sleep(0.2)


def frame(window):
    """x, y, width, height of a window with the frame the window manager
    put around it."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                          timeout=30).stdout
    value = lambda name: int(info.split(name + ":")[1].split()[0])
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True, timeout=30).stdout
    left, right, top, bottom = ([int(v) for v in extents.split("=")[1].split(",")]
                                if "=" in extents else [0, 0, 0, 0])
    return (value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top,
            value("Width") + left + right, value("Height") + top + bottom)


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class Program:
    def __init__(self):
        self.process = subprocess.Popen([WINE, EXE], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = wait_until("the calculator", lambda: visible("Ampliq"), START_SECONDS)[0]

    def exit_status(self):
        return self.process.wait(timeout=30)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class WindowUnderWine(unittest.TestCase):
    def setUp(self):
        self.program = Program()
        self.addCleanup(self.program.kill)

    def test_escape_ends_the_program_with_status_zero(self):
        press(self.program.window, "Escape")
        self.assertEqual(self.program.exit_status(), 0)

    def test_enter_in_a_field_ends_the_program_with_status_zero(self):
        press(self.program.window, "Tab", "5", "0", "Return")
        self.assertEqual(self.program.exit_status(), 0)

    def assert_on_screen_and_clear(self, help_window, owners):
        placed = frame(help_window)
        self.assertTrue(placed[0] >= 0 and placed[1] >= 0 and placed[0] + placed[2] <= 1280
                        and placed[1] + placed[3] <= 1024, f"the help window at {placed}")
        for owner in owners:
            self.assertFalse(overlap(placed, frame(owner)),
                             f"the help window at {placed} covers {frame(owner)}")

    def test_help_and_the_about_box(self):
        window = self.program.window
        press(window, "F1")
        help_window = wait_until("the help window", lambda: visible("Ampliq Help"))[0]
        # This screen has room beside, below or above the calculator.
        time.sleep(0.5)
        self.assert_on_screen_and_clear(help_window, [window])
        press(help_window, "Escape")
        wait_until("the help window to close", lambda: not visible("Ampliq Help"))

        # The system menu from the keyboard; its last entry is the About box.
        press(window, "alt+space")
        time.sleep(0.5)
        press(window, "Up", "Return")
        about = wait_until("the About box", lambda: visible("About Ampliq"))[0]
        press(about, "F1")
        help_window = wait_until("the help window over the About box",
                                 lambda: visible("Ampliq Help"))[0]
        time.sleep(0.5)
        self.assert_on_screen_and_clear(help_window, [window, about])
        press(help_window, "Escape")
        wait_until("the help window to close", lambda: not visible("Ampliq Help"))
        press(about, "Escape")
        wait_until("the About box to close", lambda: not visible("About Ampliq"))
        press(window, "Escape")
        self.assertEqual(self.program.exit_status(), 0)


if __name__ == "__main__":
    sys.exit(unittest_status(unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result))
