"""Drives the real ampliq window from outside, as a person and a screen reader
would: keystrokes through the X server (xdotool), field texts read back over
the accessibility bus (AT-SPI).

Everything runs on a private X server (Xvfb) and private D-Bus and AT-SPI
buses, so the test neither needs nor touches a desktop session. Every wait
has a deadline and every process started here is killed at the end.

usage: e2e_test.py AMPLIQ_EXECUTABLE [--window-manager openbox [--stock-config]]
                  [--screen WxH] [unittest options]
With --window-manager the desktop runs that window manager (with a private
configuration that binds no keys, or with --stock-config Debian's own, whose
bindings take Alt+Space as a desktop's do), for what only shows with one:
frames, activation, centring.
Without test names it runs the classes that fit the desktop (those that need
a window manager only with one, those that need none only without). Exits
with SKIP_STATUS when the desktop cannot be made here (Xvfb, the buses or
the window manager not installed), or when a test was skipped.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from private_desktop import START_SECONDS, PrivateDesktop, wait_until
from skip_status import SKIP_STATUS, unittest_status

WHOLE_RUN_SECONDS = 240  # below the CTest timeout, so that clean-up always runs
EXIT_SECONDS = 5

FIELDS = ("Rin", "Pin", "Vin", "Rout", "Pout", "Vout", "Power Gain", "Voltage Gain")
EMPTY = dict.fromkeys(FIELDS, "")


class Desktop(PrivateDesktop):
    """The private desktop with its accessibility bus, and where its windows
    stand."""

    def __init__(self, window_manager=None, screen="1280x1024", stock_config=False):
        super().__init__(window_manager, screen=screen, accessibility=True,
                         stock_config=stock_config)

    def start(self):
        super().start()
        global Atspi
        Atspi = self.atspi

    def cardinals(self, *args):
        """The numbers of a CARDINAL property, as xprop prints them."""
        _, _, values = self.xprop(*args).partition("=")
        return [int(v) for v in values.split(",")] if values.strip() else []

    def work_area(self):
        x, y, width, height = self.cardinals("-root", "_NET_WORKAREA")[:4]
        return Rect(x, y, width, height)

    def frame(self, window):
        """Where a window stands as the user sees it: with its frame."""
        info = subprocess.run(
            ["xwininfo", "-id", window], env=self.env, capture_output=True, text=True,
            timeout=10,
        ).stdout
        value = lambda name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
        left, right, top, bottom = self.cardinals("-id", window, "_NET_FRAME_EXTENTS") or (0,) * 4
        return Rect(
            value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top,
            value("Width") + left + right, value("Height") + top + bottom, top=top, right=right,
        )

    def active_window(self):
        try:
            return self.xdotool("getactivewindow").strip()
        except subprocess.CalledProcessError:
            return None

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def key(self, *keys):
        """Types keys (xdotool's names, "shift+F10") as a keyboard would:
        each key by the keycode that gives it unshifted. By name, xdotool
        may reach a key through a level that a modifier selects (F1 came as
        Alt+F1 with Debian testing's keymap), and the window sees that
        modifier held."""
        self.xdotool("key", "--delay", "30", *("+".join(
            self._plain_keycode(part) for part in key.split("+")) for key in keys))

    MODIFIERS = {"shift", "ctrl", "control", "alt", "super", "meta"}

    def _plain_keycode(self, name):
        if name.lower() in self.MODIFIERS:
            return name
        if getattr(self, "_xlib_display", None) != self.env["DISPLAY"]:
            xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
            xlib.XOpenDisplay.restype = ctypes.c_void_p
            xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
            xlib.XStringToKeysym.restype = ctypes.c_ulong
            xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
            xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
            xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
            xlib.XkbKeycodeToKeysym.restype = ctypes.c_ulong
            xlib.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                                ctypes.c_int]
            display = xlib.XOpenDisplay(self.env["DISPLAY"].encode())
            if not display:
                raise AssertionError(f"cannot open display {self.env['DISPLAY']}")
            self._xlib, self._display, self._xlib_display = xlib, display, self.env["DISPLAY"]
        keysym = self._xlib.XStringToKeysym(name.encode())
        code = self._xlib.XKeysymToKeycode(self._display, keysym) if keysym else 0
        # xdotool reads a number as a keycode only when it names no keysym
        # (9, Escape's, is the digit); a keysym only reached with a modifier
        # is left to xdotool too.
        if (code and self._xlib.XkbKeycodeToKeysym(self._display, code, 0, 0) == keysym
                and not self._xlib.XStringToKeysym(str(code).encode())):
            return str(code)
        return name


class Rect:
    def __init__(self, x, y, width, height, top=0, right=0):
        self.x, self.y, self.width, self.height = x, y, width, height
        self.top, self.right = top, right  # frame extents, for the caption's buttons

    def centre(self):
        return (self.x + self.width / 2, self.y + self.height / 2)

    def __repr__(self):
        return f"{self.width}x{self.height}+{self.x}+{self.y}"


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

    def top_levels(self):
        """(role, name) of each window of the program, as a screen reader
        announces it."""
        return sorted(
            (child.get_role_name(), child.get_name())
            for child in (
                self.application.get_child_at_index(i)
                for i in range(self.application.get_child_count())
            )
            if child is not None
        )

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

    def focused(self):
        for node in walk(self.application):
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                return node
        return None

    def focused_name(self):
        node = self.focused()
        return node.get_name() if node is not None else None

    def focus_beside(self, field):
        """Whether the focus is on the control to the right of a field, on its row."""
        node = self.focused()
        if node is None or node.get_name() == field:
            return False
        at = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
        row = Atspi.Component.get_extents(self.fields[field], Atspi.CoordType.SCREEN)
        return at.x > row.x + row.width and abs(at.y - row.y) < row.height

    def x_of(self, field):
        return Atspi.Component.get_extents(self.fields[field], Atspi.CoordType.SCREEN).x

    def keys(self, *keys, window=None):
        # Real input through the XTEST extension (xdotool without --window),
        # which reaches the focused window as a person's typing would.
        self.desktop.xdotool("windowfocus", "--sync", window or self.window)
        self.desktop.key(*keys)

    def type(self, text):
        self.desktop.xdotool("windowfocus", "--sync", self.window)
        self.desktop.xdotool("type", "--delay", "30", "--", text)

    def wait_exit(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"ampliq still runs {seconds} s after it was closed") from None


def arrows_round_the_last_group(program):
    """The group of the Go buttons runs past the end of the template and on
    at its first controls, Close among them."""
    wait_until("the focus on Close", lambda: program.focused_name() == "Close", 5)
    program.keys("Up")
    wait_until("the focus on the Go beside Pout",
               lambda: program.focused_name() == "Go, Pout to Vout"
               and program.focus_beside("Pout"), 5)
    program.keys("Down")
    wait_until("the focus back on Close", lambda: program.focused_name() == "Close", 5)
    program.keys("Escape")
    if program.wait_exit(EXIT_SECONDS) != 0:
        raise AssertionError("Escape did not end the calculator cleanly")


def default_state_follows_the_focus(program):
    """A screen reader reads which button Enter would press: Close while the
    focus is in a field, a Go button once the focus is on it."""
    def default_buttons():
        return [
            node.get_name()
            for node in walk(program.application)
            if node.get_role() == Atspi.Role.PUSH_BUTTON
            and node.get_state_set().contains(Atspi.StateType.IS_DEFAULT)
        ]

    wait_until("Close read as the default button", lambda: default_buttons() == ["Close"], 5)
    program.keys("Tab")  # Close -> Rin
    wait_until("the focus in Rin", lambda: program.focused_name() == "Rin", 5)
    if default_buttons() != ["Close"]:
        raise AssertionError(f"with the focus in a field the default is {default_buttons()}")
    program.keys(*["Tab"] * 7)  # Pin, Vin, Rout, Pout, Vout, Clear, Go beside Pin
    wait_until("the Go beside Pin read as the default button",
               lambda: default_buttons() == ["Go, Pin to Vin"], 5)
    program.keys("Escape")
    if program.wait_exit(EXIT_SECONDS) != 0:
        raise AssertionError("Escape did not end the calculator cleanly")


def controls_read_by_a_screen_reader(program):
    """Each control as a screen reader meets it: the Go buttons by what they
    convert, each field with its tip as description and its label as the
    labelled-by relation, the picture by a name."""
    buttons = sorted(
        node.get_name()
        for node in walk(program.application)
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name().startswith("Go")
    )
    assert buttons == ["Go, Pin to Vin", "Go, Pout to Vout", "Go, Vin to Pin", "Go, Vout to Pout"], buttons
    units = {"Rin": "ohms", "Pin": "dBm", "Vin": "volts", "Rout": "ohms", "Pout": "dBm",
             "Vout": "volts", "Power Gain": "dB", "Voltage Gain": "dB"}
    for name, node in program.fields.items():
        description = node.get_description()
        assert units[name] in description, f"{name} described as {description!r}"
        labels = [
            relation.get_target(0).get_name()
            for relation in node.get_relation_set()
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
        ]
        assert labels == [name + " ="], f"{name} labelled by {labels}"
    pictures = [node.get_name() for node in walk(program.application)
                if node.get_name().startswith("Amplifier stage")]
    assert len(pictures) == 1, pictures
    program.keys("Escape")
    if program.wait_exit(EXIT_SECONDS) != 0:
        raise AssertionError("Escape did not end the calculator cleanly")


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
WINDOW_MANAGER = None
SCREEN = "1280x1024"
STOCK_CONFIG = False
DESKTOP = None
Atspi = None  # gi.repository.Atspi, loaded once the buses are up


def setUpModule():
    global DESKTOP
    DESKTOP = Desktop(WINDOW_MANAGER, SCREEN, STOCK_CONFIG)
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
        focus_on("Go, Pin to Vin")
        program.keys("space")
        self.assert_example_three(program)
        self.close_with_escape(program)

    def test_arrow_keys_go_round_the_last_group_past_the_end(self):
        arrows_round_the_last_group(self.start())

    def test_default_state_follows_the_focus(self):
        default_state_follows_the_focus(self.start())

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


    def test_windows_are_announced_as_dialogs_by_their_captions(self):
        program = self.start()
        self.assertEqual(program.top_levels(), [("dialog", "Ampliq")])
        program.keys("alt+space", "a")  # the system menu's About entry
        about = program.wait_for_window("About Ampliq")
        wait_until("the About box on the accessibility bus",
                   lambda: len(program.top_levels()) == 2, 10)
        self.assertEqual(program.top_levels(), [("dialog", "About Ampliq"), ("dialog", "Ampliq")])
        program.keys("Escape", window=about)
        wait_until("the About box to close", lambda: program.top_levels() == [("dialog", "Ampliq")], 10)
        self.close_with_escape(program)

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

    def test_window_class_is_the_desktop_entry_startup_wm_class(self):
        # Docks and task switchers on X11 find a window's desktop entry, and so
        # its icon and name, through StartupWMClass.
        entry = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                             "packaging", "io.github.ampliq.Ampliq.desktop")
        with open(entry, encoding="utf-8") as f:
            declared = [line.split("=", 1)[1].strip() for line in f
                        if line.startswith("StartupWMClass=")]
        self.assertEqual(len(declared), 1, "one StartupWMClass in the desktop entry")
        program = self.start()
        shown = subprocess.run(
            ["xprop", "-id", program.window, "WM_CLASS"],
            env=DESKTOP.env, capture_output=True, text=True, timeout=10, check=True,
        ).stdout
        # WM_CLASS(STRING) = "instance", "class"
        self.assertEqual(re.findall(r'"([^"]*)"', shown)[1:], declared, shown)
        self.close_with_escape(program)


class UnderWindowManager(unittest.TestCase):
    """What only shows with a window manager: the frame's close button, a
    click on a window, centring of the framed window, the keyboard move."""

    needs_window_manager = True

    def setUp(self):
        if DESKTOP.window_manager is None:
            self.fail("needs a window manager (--window-manager openbox)")

    def start(self):
        program = Ampliq(DESKTOP, EXECUTABLE)
        self.addCleanup(program.close)
        wait_until("the calculator active", lambda: DESKTOP.active_window() == program.window, 10)
        return program

    def test_arrow_keys_go_round_the_last_group_past_the_end(self):
        arrows_round_the_last_group(self.start())

    def test_default_state_follows_the_focus(self):
        default_state_follows_the_focus(self.start())

    def test_controls_read_by_a_screen_reader(self):
        controls_read_by_a_screen_reader(self.start())

    def open_about(self, program, menu_key="shift+F10"):
        program.keys(menu_key)
        program.keys("a")  # "&About Ampliq..."
        about = program.wait_for_window("About Ampliq")
        wait_until("the About box active", lambda: DESKTOP.active_window() == about, 10)
        return about

    def test_about_box_from_the_keyboard_alone(self):
        """Desktops keep Alt+Space for themselves; Shift+F10 and the Menu key
        are the program's, from a button or a field alike. Alt+Space opens
        the program's menu where the window manager passes it on."""
        keys = ["shift+F10", "Menu"] + ([] if DESKTOP.stock_config else ["alt+space"])
        program = self.start()
        for focus in ("Close", "Rin"):
            if focus == "Rin":
                program.keys("Tab")
            wait_until(f"the focus on {focus}", lambda: program.focused_name() == focus, 5)
            for key in keys:
                with self.subTest(focus=focus, key=key):
                    about = self.open_about(program, key)
                    program.keys("Escape", window=about)
                    wait_until("the calculator active again",
                               lambda: DESKTOP.active_window() == program.window, 10)
        self.close_with_escape(program)

    def click_close_button(self, window):
        # The caption's last button, at the right end of the title bar.
        frame = DESKTOP.frame(window)
        DESKTOP.click(
            frame.x + frame.width - frame.right - frame.top // 2, frame.y + frame.top // 2
        )

    def assert_still_running(self, program, seconds=1.0):
        time.sleep(seconds)
        self.assertIsNone(program.process.poll(), "the calculator ended")

    def test_about_box_is_off_the_taskbar_with_the_programs_icon(self):
        """An owned dialog, as on the classic platform: no taskbar entry of
        its own, kept over the calculator, and the program's icon where the
        window manager shows one."""
        program = self.start()
        about = self.open_about(program)
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", DESKTOP.xprop("-id", about, "_NET_WM_STATE"))
        self.assertIn(hex(int(program.window)),
                      DESKTOP.xprop("-id", about, "WM_TRANSIENT_FOR"))
        icon = DESKTOP.xprop("-id", about, "_NET_WM_ICON")
        self.assertNotIn("not found", icon)
        self.assertEqual(icon, DESKTOP.xprop("-id", program.window, "_NET_WM_ICON"))
        program.keys("Escape", window=about)

    def test_close_button_ends_the_calculator(self):
        program = self.start()
        self.click_close_button(program.window)
        self.assertEqual(program.wait_exit(EXIT_SECONDS), 0)

    def test_close_button_behind_the_about_box_is_dropped(self):
        program = self.start()
        program.keys("Tab")  # Close -> Rin
        program.type("50")
        about = self.open_about(program)
        self.click_close_button(program.window)
        self.assert_still_running(program)
        program.keys("Escape", window=about)
        wait_until("the About box to close", lambda: DESKTOP.active_window() != about, 10)
        self.assert_still_running(program)
        self.assertEqual(program.texts(), dict(EMPTY, Rin="50"))
        self.close_with_escape(program)

    def click_calculator_beside(self, program, popup):
        """Clicks the calculator's left edge, beside the popup over it; the
        popup stays active and keeps the keyboard."""
        calculator = DESKTOP.frame(program.window)
        DESKTOP.click(calculator.x + 4, calculator.y + calculator.height // 2)
        time.sleep(0.5)  # for the window manager to act on the click
        wait_until("the popup active", lambda: DESKTOP.active_window() == popup, 5)
        # Escape, typed to whatever has the focus, closes the popup.
        DESKTOP.key("Escape")
        wait_until("the popup to close", lambda: DESKTOP.active_window() == program.window, 10)

    def test_click_on_the_calculator_behind_the_about_box_activates_the_about_box(self):
        program = self.start()
        self.click_calculator_beside(program, self.open_about(program))
        self.close_with_escape(program)

    def test_click_on_the_calculator_behind_a_message_box_activates_the_box(self):
        # A copy with no help file: F1 shows a message box owned by the calculator.
        bin_dir = os.path.join(DESKTOP.scratch.name, "bare-wm", "bin")
        os.makedirs(bin_dir, exist_ok=True)
        program = Ampliq(DESKTOP, shutil.copy(EXECUTABLE, bin_dir))
        self.addCleanup(program.close)
        program.keys("F1")
        box = program.wait_for_window("ampliq")
        wait_until("the message box active", lambda: DESKTOP.active_window() == box, 10)
        self.click_calculator_beside(program, box)
        self.close_with_escape(program)

    def test_framed_windows_are_centred(self):
        program = self.start()
        area = DESKTOP.work_area()
        calculator = DESKTOP.frame(program.window)
        self.assertGreater(calculator.top, 0, "openbox puts a title bar on the calculator")
        for got, want in zip(calculator.centre(), area.centre()):
            self.assertLessEqual(abs(got - want), 1, f"calculator {calculator} in {area}")
        about = DESKTOP.frame(self.open_about(program))
        for got, want in zip(about.centre(), calculator.centre()):
            self.assertLessEqual(abs(got - want), 1, f"About box {about} over {calculator}")
        program.keys("Escape", window=program.wait_for_window("About Ampliq"))
        wait_until("the calculator active", lambda: DESKTOP.active_window() == program.window, 10)
        self.close_with_escape(program)

    def test_move_from_the_system_menu_with_the_keyboard(self):
        program = self.start()
        before = DESKTOP.frame(program.window)
        DESKTOP.xdotool("mousemove", "5", "5")
        program.keys("shift+F10")
        program.keys("m")  # "&Move"
        time.sleep(0.3)
        # To whatever has the keyboard now, as a user types.
        DESKTOP.key("Right", "Right", "Right", "Down", "Down", "Return")
        time.sleep(0.3)
        moved = DESKTOP.frame(program.window)
        self.assertGreater(moved.x, before.x)
        self.assertGreater(moved.y, before.y)
        # The move is over: the pointer does not take the window along.
        DESKTOP.xdotool("mousemove", "600", "600")
        time.sleep(0.3)
        after = DESKTOP.frame(program.window)
        self.assertEqual((after.x, after.y), (moved.x, moved.y))
        self.close_with_escape(program)

    def close_with_escape(self, program):
        program.keys("Escape")
        self.assertEqual(program.wait_exit(EXIT_SECONDS), 0)


class WithoutWindowManager(unittest.TestCase):
    """The framework's own keyboard move, where no window manager moves windows."""

    needs_window_manager = False

    def setUp(self):
        if DESKTOP.window_manager is not None:
            self.fail("the window manager moves windows itself")

    def test_move_from_the_system_menu_with_the_arrow_keys(self):
        program = Ampliq(DESKTOP, EXECUTABLE)
        self.addCleanup(program.close)
        before = DESKTOP.frame(program.window)
        program.keys("alt+space")
        program.keys("m")  # "&Move"
        program.keys("Right", "Right", "Down", "Return")

        def moved():
            frame = DESKTOP.frame(program.window)
            return (frame.x - before.x, frame.y - before.y) == (16, 8)

        wait_until("the window two steps right and one down", moved, 5)
        # The move is over: Escape reaches the calculator again.
        program.keys("Escape")
        self.assertEqual(program.wait_exit(EXIT_SECONDS), 0)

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
        calc_x, calc_y, calc_width, calc_height = geometry(program.window)
        # This screen has room beside, below or above the calculator.
        self.assertTrue(x >= calc_x + calc_width or x + width <= calc_x
                        or y >= calc_y + calc_height or y + height <= calc_y,
                        "the help window covers the calculator")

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


    def test_help_text_reaches_a_screen_reader_as_a_document_with_links(self):
        """The help text is a named document, its links are links a reader
        can press, and its superscripts are marked as such, so that 10 with a
        superscript 3 is not read as 103."""
        program = Ampliq(DESKTOP, EXECUTABLE)
        self.addCleanup(program.close)
        program.keys("F1")
        program.wait_for_window("Ampliq Help")

        def document():
            found = [node for node in walk(program.application)
                     if node.get_role() == Atspi.Role.DOCUMENT_FRAME]
            return found[0] if len(found) == 1 else None

        text = wait_until("the help text as a document", document, 10)
        self.assertTrue(text.get_name())
        states = text.get_state_set()
        for state in (Atspi.StateType.FOCUSABLE, Atspi.StateType.FOCUSED,
                      Atspi.StateType.READ_ONLY):
            self.assertTrue(states.contains(state), state)
        whole = Atspi.Text.get_text(text, 0, -1)
        self.assertIn("Formulas and stored constants", whole)
        # The help's own stored constant: 4.7000 × 10 to the 3rd.
        at = whole.index("\u00d7 10") + 4
        attributes, start, end = Atspi.Text.get_attribute_run(text, at, True)
        self.assertEqual(whole[at], "3")
        self.assertEqual(attributes.get("vertical-align"), "super", attributes)
        plain, _, _ = Atspi.Text.get_attribute_run(text, at - 2, True)
        self.assertNotEqual(plain.get("vertical-align"), "super", plain)

        links = [node for node in walk(program.application)
                 if node.get_role() == Atspi.Role.LINK]
        names = [link.get_name() for link in links]
        self.assertIn("Using the keyboard", names)
        for link in links:
            self.assertEqual(link.get_action_name(0), "Press", link.get_name())
            self.assertNotEqual(link.get_description(), link.get_name())
        self.assertIsNone(program.process.poll())


# Below these, the About box over the calculator leaves the help window no
# place that covers nothing.
ROOM_BESIDE_THE_ABOUT_BOX = ("1280x1024", "1024x768")


class HelpWindowPlace(unittest.TestCase):
    """F1 from the calculator and from the About box over it: the help
    window's frame stays on the screen, and where the screen has room it
    covers none of the fields, buttons and labels (a picture it may)."""

    needs_window_manager = True

    def controls(self, program):
        roles = (Atspi.Role.PUSH_BUTTON, Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.LABEL)
        found = []
        for node in walk(program.application):
            try:
                if node.get_role() in roles and node.get_state_set().contains(
                        Atspi.StateType.SHOWING):
                    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
                    found.append((node.get_name(), Rect(box.x, box.y, box.width, box.height)))
            except Exception:
                continue
        return found

    def assert_placed(self, program, help_window, owners):
        frame = DESKTOP.frame(help_window)
        width, height = (int(n) for n in DESKTOP.screen.split("x"))
        self.assertTrue(0 <= frame.x and frame.x + frame.width <= width
                        and 0 <= frame.y and frame.y + frame.height <= height,
                        f"the help window's frame {frame} leaves the {DESKTOP.screen} screen")
        owner_frames = [DESKTOP.frame(window) for window in owners]

        def inside_an_owner(box):
            return any(o.x <= box.x and box.x + box.width <= o.x + o.width
                       and o.y <= box.y and box.y + box.height <= o.y + o.height
                       for o in owner_frames)

        def overlap(a, b):
            return (a.x < b.x + b.width and b.x < a.x + a.width
                    and a.y < b.y + b.height and b.y < a.y + a.height)

        covered = [name for name, box in self.controls(program)
                   if inside_an_owner(box) and overlap(box, frame)]
        self.assertEqual(covered, [], f"the help window at {frame} covers {covered}")

    def test_help_leaves_the_controls_in_sight(self):
        program = Ampliq(DESKTOP, EXECUTABLE)
        self.addCleanup(program.close)
        wait_until("the calculator active", lambda: DESKTOP.active_window() == program.window, 10)
        program.keys("F1")
        help_window = program.wait_for_window("Ampliq Help")
        time.sleep(0.5)  # the window manager's frame
        self.assert_placed(program, help_window, [program.window])
        program.keys("Escape", window=help_window)
        wait_until("the help window closed",
                   lambda: DESKTOP.active_window() == program.window, 10)

        if DESKTOP.screen not in ROOM_BESIDE_THE_ABOUT_BOX:
            return
        program.keys("shift+F10")
        program.keys("a")  # "&About Ampliq..."
        about = program.wait_for_window("About Ampliq")
        wait_until("the About box active", lambda: DESKTOP.active_window() == about, 10)
        program.keys("F1", window=about)
        help_window = program.wait_for_window("Ampliq Help")
        time.sleep(0.5)
        self.assert_placed(program, help_window, [program.window, about])


def out_of_time(*_):
    raise TimeoutError(f"the whole run took more than {WHOLE_RUN_SECONDS} s")


def tests_for_this_desktop():
    """The test classes that fit the desktop: a class that says whether it
    needs a window manager runs only on the desktop it needs."""
    with_window_manager = WINDOW_MANAGER is not None
    return [
        name
        for name, case in globals().items()
        if isinstance(case, type) and issubclass(case, unittest.TestCase)
        and getattr(case, "needs_window_manager", with_window_manager) == with_window_manager
    ]


def main():
    global EXECUTABLE, WINDOW_MANAGER, SCREEN, STOCK_CONFIG
    EXECUTABLE = os.path.abspath(sys.argv[1])
    options = sys.argv[2:]
    if options[:1] == ["--window-manager"]:
        WINDOW_MANAGER, options = options[1], options[2:]
        if WINDOW_MANAGER != "openbox":
            sys.exit(f"unknown window manager {WINDOW_MANAGER}")
        if options[:1] == ["--stock-config"]:
            STOCK_CONFIG, options = True, options[1:]
    if options[:1] == ["--screen"]:
        SCREEN, options = options[1], options[2:]
    missing = Desktop(WINDOW_MANAGER, stock_config=STOCK_CONFIG).missing()
    if missing:
        print(f"SKIP: not installed: {', '.join(missing)}")
        return SKIP_STATUS
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(WHOLE_RUN_SECONDS)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    result = unittest.main(argv=[sys.argv[0], *options], defaultTest=tests_for_this_desktop(),
                           exit=False, verbosity=2).result
    return unittest_status(result)


if __name__ == "__main__":
    sys.exit(main())
