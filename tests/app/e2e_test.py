"""Drives the real ampliq window from outside, as a person and a screen reader
would: keystrokes through the X server (xdotool), field texts read back over
the accessibility bus (AT-SPI).

Everything runs on a private X server (Xvfb) and private D-Bus and AT-SPI
buses, so the test neither needs nor touches a desktop session. Every wait
has a deadline and every process started here is killed at the end.

usage: e2e_test.py AMPLIQ_EXECUTABLE [unittest options]
Exits with SKIP_STATUS when Xvfb is not installed.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

SKIP_STATUS = 77
WHOLE_RUN_SECONDS = 240  # below the CTest timeout, so that clean-up always runs
START_SECONDS = 30  # generous: the sanitizer build starts slowly on a busy machine
EXIT_SECONDS = 5
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

FIELDS = ("Rin", "Pin", "Vin", "Rout", "Pout", "Vout", "Power Gain", "Voltage Gain")
EMPTY = dict.fromkeys(FIELDS, "")

libc = ctypes.CDLL(None, use_errno=True)
PR_SET_CHILD_SUBREAPER = 36

# Kills the process groups it is told of once the pipe it reads closes
# without "done": a runner that kills this script outright must not leave an
# X server or a bus behind.
WATCHDOG = """
import os, signal, sys
groups, done = [], False
for line in sys.stdin:
    done = line.strip() == "done"
    if not done:
        groups.append(int(line))
if not done:
    for group in groups:
        try:
            os.killpg(group, signal.SIGKILL)
        except OSError:
            pass
"""


def wait_until(what, predicate, seconds, interval=0.05):
    deadline = time.monotonic() + seconds
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {seconds} s waiting for {what}")
        time.sleep(interval)


class Desktop:
    """A private X server with its own session bus and accessibility bus."""

    def __init__(self):
        self.processes = []
        self.scratch = tempfile.TemporaryDirectory(prefix="ampliq-e2e-")
        self.env = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("QT_", "DBUS_", "AT_SPI", "WAYLAND", "XDG_", "DISPLAY"))
        }
        runtime = os.path.join(self.scratch.name, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(self.scratch.name, "config"),
            XDG_CACHE_HOME=os.path.join(self.scratch.name, "cache"),
            QT_QPA_PLATFORM="xcb",
            # Expose the widgets on the accessibility bus whatever the bus's
            # own setting says.
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        )

    def start(self):
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1)  # daemons that fork stay ours to reap
        self.watchdog = subprocess.Popen(
            [sys.executable, "-c", WATCHDOG], stdin=subprocess.PIPE, text=True,
            start_new_session=True,
        )
        self.env["DISPLAY"] = ":" + self._read_line_from(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            "Xvfb to accept connections",
        )
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line_from(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"],
            "the session bus",
        )
        self.spawn(
            [AT_SPI_BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], stderr=subprocess.DEVNULL
        )

        # The accessibility library reads the bus addresses from the
        # environment when it is first loaded.
        os.environ.update(self.env)
        global Atspi
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", ImportWarning)
            import gi

            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi

        wait_until(
            "the accessibility registry", self._desktop_reachable, START_SECONDS, interval=0.2
        )

    @staticmethod
    def _desktop_reachable():
        try:
            Atspi.get_desktop(0).get_child_count()
            return True
        except Exception:
            return False

    def spawn(self, argv, **kwargs):
        """Starts a process in a group of its own, which takes along whatever
        it starts in turn (the accessibility bus and registry)."""
        process = subprocess.Popen(
            argv, env=self.env, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs
        )
        self.processes.append(process)
        self.watchdog.stdin.write(f"{process.pid}\n")
        self.watchdog.stdin.flush()
        return process

    def _read_line_from(self, argv, what):
        """Starts a server that reports its address on a file descriptor."""
        read_end, write_end = os.pipe()
        argv = [arg.replace("{fd}", str(write_end)) for arg in argv]
        self.spawn(
            argv, pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        os.close(write_end)
        text = b""
        deadline = time.monotonic() + START_SECONDS
        os.set_blocking(read_end, False)
        while not text.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}")
            try:
                chunk = os.read(read_end, 256)
            except BlockingIOError:
                time.sleep(0.02)
                continue
            if not chunk:
                raise AssertionError(f"{argv[0]} ended before {what} was ready")
            text += chunk
        os.close(read_end)
        return text.decode().strip()

    def xdotool(self, *args, timeout=10):
        return subprocess.run(
            ["xdotool", *args], env=self.env, check=True, capture_output=True, text=True,
            timeout=timeout,
        ).stdout

    def stop(self):
        for process in self.processes:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for process in self.processes:
            process.wait()
        reap_orphans()
        if hasattr(self, "watchdog"):
            self.watchdog.communicate("done\n", timeout=10)
        self.scratch.cleanup()


def reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


class Ampliq:
    """One running copy of the program, seen from outside."""

    def __init__(self, desktop, executable, args=()):
        self.desktop = desktop
        self.output = tempfile.TemporaryFile(dir=desktop.scratch.name)
        self.process = desktop.spawn(
            [executable, *args], stdout=self.output, cwd=desktop.scratch.name
        )
        self.pid = self.process.pid
        try:
            self.window = self.wait_for_window("Ampliq")
            self.fields = wait_until(
                "the fields on the accessibility bus", self._find_fields, START_SECONDS,
                interval=0.2,
            )
        except BaseException:
            self.close()
            raise

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()

    def wait_for_window(self, title):
        """The one visible window of this process with exactly this title."""

        def find():
            if self.process.poll() is not None:
                raise AssertionError(f"ampliq ended with status {self.process.returncode}")
            candidates = subprocess.run(
                ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.pid),
                 "--name", f"^{re.escape(title)}$"],
                env=self.desktop.env, capture_output=True, text=True, timeout=10,
            ).stdout.split()
            # xdotool matches names regardless of case.
            found = [w for w in candidates if self.window_title(w) == title]
            if len(found) > 1:
                raise AssertionError(f"several windows titled {title}: {found}")
            return found[0] if found else None

        return wait_until(f"a window titled {title}", find, START_SECONDS, interval=0.1)

    def window_title(self, window):
        try:
            return self.desktop.xdotool("getwindowname", window).rstrip("\n")
        except subprocess.CalledProcessError:
            return None  # gone meanwhile

    def labels(self):
        """Texts of the labels in every window of the program."""
        return [
            node.get_name()
            for node in walk(self.application)
            if node.get_role() == Atspi.Role.LABEL
        ]

    def printed(self):
        self.output.seek(0)
        return self.output.read()

    def _find_fields(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            candidate = desktop.get_child_at_index(index)
            try:
                if candidate is not None and candidate.get_process_id() == self.pid:
                    self.application = candidate
                    break
            except Exception:
                continue
        else:
            return None
        found = {}
        for node in walk(self.application):
            try:
                if node.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY):
                    if node.get_name() in FIELDS:
                        found[node.get_name()] = node
            except Exception:
                continue
        return found if len(found) == len(FIELDS) else None

    def texts(self):
        return {name: Atspi.Text.get_text(node, 0, -1) for name, node in self.fields.items()}

    def focused_name(self):
        for node in walk(self.application):
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                return node.get_name()
        return None

    def x_of(self, field):
        return Atspi.Component.get_extents(self.fields[field], Atspi.CoordType.SCREEN).x

    def keys(self, *keys, window=None):
        # Real input through the XTEST extension (xdotool without --window),
        # which reaches the focused window as a person's typing would.
        self.desktop.xdotool("windowfocus", "--sync", window or self.window)
        self.desktop.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        self.desktop.xdotool("windowfocus", "--sync", self.window)
        self.desktop.xdotool("type", "--delay", "30", "--", text)

    def wait_exit(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"ampliq still runs {seconds} s after it was closed") from None


def walk(node):
    todo = [node]
    while todo:
        current = todo.pop()
        yield current
        try:
            todo.extend(current.get_child_at_index(i) for i in range(current.get_child_count()))
        except Exception:
            continue


EXECUTABLE = None
DESKTOP = None
Atspi = None  # gi.repository.Atspi, loaded once the buses are up


def setUpModule():
    global DESKTOP
    DESKTOP = Desktop()
    try:
        DESKTOP.start()
    except BaseException:
        DESKTOP.stop()
        raise


def tearDownModule():
    DESKTOP.stop()


class EndToEnd(unittest.TestCase):
    def start(self, args=()):
        program = Ampliq(DESKTOP, EXECUTABLE, args)
        self.addCleanup(program.close)
        return program

    def convert_example_three(self, program):
        """Rin 50 and Pin -10, then Go beside Pin; as a person would key it."""
        program.keys("Tab")  # Close -> Rin
        program.type("50")
        program.keys("Tab")  # -> Pin
        program.type("-10")
        # Pin -> Vin, Rout, Pout, Vout, Clear, Go beside Pin
        program.keys(*["Tab"] * 6)
        program.keys("space")

    def assert_example_three(self, program):
        expected = dict(EMPTY, Rin="5.0000E+001", Pin="-10.0", Vin="2.0000E-001")
        try:
            wait_until("the conversion", lambda: program.texts() == expected, 10)
        except AssertionError:
            self.assertEqual(program.texts(), expected)

    def close_with_escape(self, program):
        program.keys("Escape")
        self.assertEqual(program.wait_exit(EXIT_SECONDS), 0)

    def test_keyboard_conversion_read_by_a_screen_reader(self):
        program = self.start()
        self.assertEqual(program.texts(), EMPTY)
        focus_on = lambda name: wait_until(
            f"the focus on {name}", lambda: program.focused_name() == name, 5
        )
        focus_on("Close")
        program.keys("Tab")
        focus_on("Rin")
        program.type("50")
        program.keys("Tab")
        focus_on("Pin")
        program.type("-10")
        wait_until("the typed texts", lambda: program.texts() == dict(EMPTY, Rin="50", Pin="-10"), 5)
        program.keys(*["Tab"] * 6)
        focus_on("Go")
        program.keys("space")
        self.assert_example_three(program)
        self.close_with_escape(program)

    def test_second_copy_runs_beside_the_first(self):
        first = self.start()
        second = self.start()
        self.assertNotEqual(first.window, second.window)
        self.convert_example_three(second)
        self.assert_example_three(second)
        self.assertEqual(first.texts(), EMPTY)
        self.close_with_escape(second)
        self.assertIsNone(first.process.poll(), "closing one copy ended the other")
        self.close_with_escape(first)

    def test_arguments_change_nothing(self):
        a_file = os.path.join(DESKTOP.scratch.name, "levels.txt")
        with open(a_file, "w") as f:
            f.write("Rin 600\n")
        for args in (
            ["-reverse"],
            ["--help"],
            [a_file],
            ["-platform", "offscreen", "-qwindowtitle", "Other", "-style", "windows"],
        ):
            with self.subTest(args=args):
                program = self.start(args)
                self.assertEqual(program.texts(), EMPTY)
                # Right-to-left layout would put the output side on the left.
                self.assertLess(program.x_of("Rin"), program.x_of("Rout"))
                self.convert_example_three(program)
                self.assert_example_three(program)
                self.close_with_escape(program)
                self.assertEqual(program.printed(), b"", "printed something")


    def test_f1_opens_the_help_file_beside_the_program(self):
        program = self.start()
        program.keys("F1")
        help_window = program.wait_for_window("Ampliq Help")
        self.assertNotEqual(help_window, program.window)
        self.close_with_escape(program)

    def test_f1_without_a_help_file_says_so(self):
        # A copy of the program with no help file beside it or installed.
        bin_dir = os.path.join(DESKTOP.scratch.name, "bare", "bin")
        os.makedirs(bin_dir, exist_ok=True)
        bare = shutil.copy(EXECUTABLE, bin_dir)
        program = Ampliq(DESKTOP, bare)
        self.addCleanup(program.close)
        program.keys("F1")
        box = program.wait_for_window("ampliq")  # captioned with the application name
        wait_until("the message", lambda: "Failed to launch help." in program.labels(), 10)
        program.keys("Return", window=box)
        wait_until("the message box to close", lambda: "Failed to launch help." not in
                   program.labels(), 10)
        # The calculator carries on.
        self.convert_example_three(program)
        self.assert_example_three(program)
        self.close_with_escape(program)


class HelpWindowEndToEnd(unittest.TestCase):
    """The help window as the keyboard and a screen reader meet it."""

    def test_a_frame_named_by_its_caption_that_escape_closes(self):
        program = Ampliq(DESKTOP, EXECUTABLE)
        self.addCleanup(program.close)
        program.keys("F1")
        help_window = program.wait_for_window("Ampliq Help")

        def frames():
            return [
                node
                for node in walk(program.application)
                if node.get_role() == Atspi.Role.FRAME and node.get_name() == "Ampliq Help"
            ]

        wait_until("the help window as a frame over AT-SPI", lambda: len(frames()) == 1, 10)

        def geometry(window):
            shell = DESKTOP.xdotool("getwindowgeometry", "--shell", window)
            values = dict(line.split("=") for line in shell.split())
            return [int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT")]

        x, y, width, height = geometry(help_window)
        self.assertTrue(0 <= x and x + width <= 1280 and 0 <= y and y + height <= 1024,
                        f"the help window at {x},{y} {width}x{height} leaves the screen")
        calc_x, _, calc_width, _ = geometry(program.window)
        # Beside it, or over a part of it where the screen has no room.
        self.assertTrue(x > calc_x or x + width < calc_x + calc_width,
                        "the help window hides the calculator")

        def shown():
            return subprocess.run(
                ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.pid),
                 "--name", "^Ampliq Help$"],
                env=DESKTOP.env, capture_output=True, text=True, timeout=10,
            ).stdout.split()

        program.keys("Escape", window=help_window)
        wait_until("Escape to close the help window", lambda: shown() == [], 10)
        self.assertIsNone(program.process.poll(), "closing the help ended the program")
        program.keys("Escape")
        self.assertEqual(program.wait_exit(EXIT_SECONDS), 0)


def out_of_time(*_):
    raise TimeoutError(f"the whole run took more than {WHOLE_RUN_SECONDS} s")


def main():
    global EXECUTABLE
    if shutil.which("Xvfb") is None:
        print("SKIP: Xvfb is not installed")
        return SKIP_STATUS
    EXECUTABLE = os.path.abspath(sys.argv[1])
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(WHOLE_RUN_SECONDS)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    result = unittest.main(argv=[sys.argv[0], *sys.argv[2:]], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
