"""The real ampliq under a headless Wayland compositor (sway), where no
program places its own windows: the window opens, F1's help window covers
none of the calculator, and Move on the window menu is handed to the
compositor instead of the framework's own move, which Wayland would ignore.

usage: wayland_test.py AMPLIQ
Keys are typed with wtype (the compositor's virtual keyboard); where sway or
wtype is not installed the test exits with SKIP_STATUS. Sway refuses to run
as root, so under root it runs as the unprivileged user "nobody".
"""

import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_desktop import START_SECONDS, wait_until
from skip_status import SKIP_STATUS, unittest_status

AMPLIQ = None
COMPOSITOR = None
SWAY_CONFIG = "output HEADLESS-1 resolution 1280x1024\n"


class Sway:
    """A headless sway of the test's own, with its own runtime folder."""

    def start(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="ampliq-wayland-")
        runtime = os.path.join(self.scratch.name, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.scratch.name, "sway.conf")
        with open(config, "w") as f:
            f.write(SWAY_CONFIG)
        prefix = []
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
            os.chmod(self.scratch.name, 0o755)
            prefix = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                      "--clear-groups"]
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.scratch.name,
               "XDG_RUNTIME_DIR": runtime, "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        self.log = open(os.path.join(self.scratch.name, "sway.log"), "wb")
        self.process = subprocess.Popen([*prefix, "sway", "-c", config], env=env,
                                        stdout=self.log, stderr=self.log,
                                        start_new_session=True)

        def ready():
            if self.process.poll() is not None:
                raise AssertionError(f"sway ended with status {self.process.returncode}")
            names = os.listdir(runtime)
            sockets = [n for n in names if n.startswith("sway-ipc")]
            display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            return (sockets[0], display[0]) if sockets and display else None

        ipc, display = wait_until("sway", ready, START_SECONDS, interval=0.1)
        # The program gets a runtime folder of its own (Qt wants one owned by
        # its user) and reaches the compositor by the socket's full path.
        own_runtime = os.path.join(self.scratch.name, "program-runtime")
        os.mkdir(own_runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "WAYLAND", "XDG_", "DISPLAY", "DBUS_"))}
        self.env.update(WAYLAND_DISPLAY=os.path.join(runtime, display),
                        XDG_RUNTIME_DIR=own_runtime, QT_QPA_PLATFORM="wayland",
                        SWAYSOCK=os.path.join(runtime, ipc))
        # In a sanitizer build: Mesa's EGL, built without frame pointers,
        # leaves what it allocated at exit; only a full unwind reaches the
        # frame that the leak suppressions name.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS"):
            if name in self.env:
                self.env[name] += ":fast_unwind_on_malloc=0"

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        self.scratch.cleanup()

    def windows(self, pid):
        """{title: (rect, floating)} of the windows of one process."""
        tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], env=self.env,
                                         capture_output=True, text=True, timeout=10,
                                         check=True).stdout)
        found = {}

        def walk(node, floating=False):
            if node.get("pid") == pid:
                found[node.get("name")] = (node["rect"], floating)
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(tree)
        return found

    def keys(self, *keys):
        """Keys typed in one go: each call is a new virtual keyboard, which a
        menu open meanwhile would not hear. A pause first, so that its key map
        has arrived, and between keys, so that a menu has opened."""
        args = []
        for key in keys:
            *modifiers, name = key.split("+")
            args += ["-s", "400"] + [a for m in modifiers for a in ("-M", m)] + ["-k", name]
            args += [a for m in modifiers for a in ("-m", m)]
        subprocess.run(["wtype", *args], env=self.env, check=True, timeout=20)


def overlap(a, b):
    return (a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"]
            and a["y"] < b["y"] + b["height"] and b["y"] < a["y"] + a["height"])


class UnderSway(unittest.TestCase):
    def setUp(self):
        self.program = subprocess.Popen([AMPLIQ], env=COMPOSITOR.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(self.end_program)
        wait_until("the calculator's window",
                   lambda: "Ampliq" in COMPOSITOR.windows(self.program.pid), START_SECONDS, 0.1)

    def end_program(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()
        self.program.stderr.close()

    def test_help_covers_none_of_the_calculator(self):
        COMPOSITOR.keys("F1")
        windows = wait_until(
            "the help window",
            lambda: (lambda w: w if "Ampliq Help" in w else None)(
                COMPOSITOR.windows(self.program.pid)), 15, 0.1)
        calculator, calculator_floats = windows["Ampliq"]
        help_rect, help_floats = windows["Ampliq Help"]
        # A floating window stays above the tiled ones; a floating help window
        # must stand clear of the calculator.
        covers = help_floats and overlap(help_rect, calculator) or (
            not calculator_floats and overlap(help_rect, calculator))
        self.assertFalse(covers, f"help at {help_rect} (floating: {help_floats}) over the "
                                 f"calculator at {calculator} (floating: {calculator_floats})")
        self.assertGreater(help_rect["width"] * help_rect["height"], 0)

    def test_about_box_from_the_keyboard(self):
        for keys in (("shift+F10", "a"), ("Menu", "a")):
            with self.subTest(keys=keys):
                COMPOSITOR.keys(*keys)
                wait_until("the About box", lambda: "About Ampliq" in COMPOSITOR.windows(
                    self.program.pid), 10, 0.1)
                COMPOSITOR.keys("Escape")
                wait_until("the About box to close", lambda: "About Ampliq" not in
                           COMPOSITOR.windows(self.program.pid), 10, 0.1)
        self.assertIsNone(self.program.poll())

    def test_move_is_the_compositors(self):
        # The framework's own keyboard move would take Escape (and put back a
        # place that Wayland never let it change); the compositor's leaves the
        # keys to the calculator, which Escape ends.
        COMPOSITOR.keys("shift+F10", "m", "Escape")
        try:
            status = self.program.wait(10)
        except subprocess.TimeoutExpired:
            self.fail("Escape after Move did not reach the calculator: a move of its own ran")
        self.assertEqual(status, 0)
        self.assertEqual(self.program.stderr.read(), b"")


def main():
    global AMPLIQ, COMPOSITOR
    AMPLIQ = os.path.abspath(sys.argv[1])
    missing = [p for p in ("sway", "swaymsg", "wtype") if shutil.which(p) is None]
    if os.geteuid() == 0 and shutil.which("setpriv") is None:
        missing.append("setpriv")
    if missing:
        print(f"SKIP: not installed: {', '.join(missing)}")
        return SKIP_STATUS
    COMPOSITOR = Sway()
    COMPOSITOR.start()
    try:
        result = unittest.main(argv=[sys.argv[0], *sys.argv[2:]], exit=False,
                               verbosity=2).result
    finally:
        COMPOSITOR.stop()
    return unittest_status(result)


if __name__ == "__main__":
    sys.exit(main())
