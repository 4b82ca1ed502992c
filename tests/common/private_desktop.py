"""A desktop of a test's own: an X server (Xvfb), and on request a window
manager (openbox) and a session bus with the accessibility bus on it. It
neither needs nor touches the user's session: the programs started on it get
an environment (`env`) with private runtime, configuration and cache folders
and no way back to the user's display or buses.

    desktop = PrivateDesktop(window_manager="openbox")
    if desktop.missing():
        ...  # skip: this machine cannot make the desktop
    with desktop:
        subprocess.run(["xdotool", "search", "Ampliq"], env=desktop.env)

Each process it starts runs in a process group of its own, killed when the
desktop stops; a watchdog kills them too if whatever runs this is itself
killed outright, so that no X server or bus is left behind.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import warnings

START_SECONDS = 30  # generous: a busy machine starts servers slowly
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
STOCK_OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"

# A window manager as a plain desktop has one, without key bindings of its own
# (Alt+Space must reach the program) and with the usual mouse on the frame.
OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout></theme>
  <desktops><number>1</number></desktops>
  <keyboard/>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Press">
        <action name="Focus"/><action name="Raise"/>
      </mousebind>
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""

# Kills the process groups it is told of once the pipe it reads closes
# without "done".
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

PR_SET_CHILD_SUBREAPER = 36


def wait_until(what, predicate, seconds=15, interval=0.05):
    """The predicate's first true value, asked again every interval; an
    AssertionError naming what was awaited after the given seconds."""
    deadline = time.monotonic() + seconds
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {seconds} s waiting for {what}")
        time.sleep(interval)


class PrivateDesktop:
    """Xvfb with a screen of the given size; with window_manager="openbox"
    that window manager; with accessibility=True a session bus, the
    accessibility bus and, once started, `atspi` (gi.repository.Atspi)."""

    def __init__(self, window_manager=None, screen="1280x1024", accessibility=False,
                 stock_config=False):
        if window_manager not in (None, "openbox"):
            raise ValueError(f"unknown window manager {window_manager}")
        self.window_manager = window_manager
        # The window manager's configuration as Debian installs it (its key
        # bindings take Alt+Space, as a desktop's do), not the private one.
        self.stock_config = stock_config
        self.screen = screen
        self.accessibility = accessibility
        self.atspi = None
        self.processes = []
        self.watchdog = None
        self.scratch = None
        self.display = None
        self.env = None

    def missing(self):
        """The programs this desktop needs that are not installed."""
        needed = ["Xvfb"]
        if self.window_manager:
            needed += [self.window_manager, "xprop"]
        if self.window_manager and self.stock_config and not os.path.exists(STOCK_OPENBOX_CONFIG):
            needed.append(STOCK_OPENBOX_CONFIG)
        if self.accessibility:
            needed += ["dbus-daemon", AT_SPI_BUS_LAUNCHER]
        return [program for program in needed if shutil.which(program) is None]

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *_):
        self.stop()

    def start(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="ampliq-desktop-")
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
        )
        # Daemons that fork (the accessibility bus and registry) stay ours to reap.
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1)
        self.watchdog = subprocess.Popen(
            [sys.executable, "-c", WATCHDOG], stdin=subprocess.PIPE, text=True,
            start_new_session=True,
        )
        # -noreset: a server resets when its last client leaves (the
        # accessibility bus launcher, for one), and refuses a client that
        # comes meanwhile, such as the window manager.
        self.display = ":" + self._read_line_from(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", self.screen + "x24", "-nolisten", "tcp",
             "-noreset"],
            "Xvfb to accept connections",
        )
        self.env["DISPLAY"] = self.display
        if self.accessibility:
            self._start_accessibility_bus()
        if self.window_manager == "openbox":
            self._start_openbox()
        if self.accessibility:
            self._load_atspi()

    def _start_accessibility_bus(self):
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line_from(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"],
            "the session bus",
        )
        self.spawn(
            [AT_SPI_BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], stderr=subprocess.DEVNULL
        )
        # Qt programs on the bus whatever the bus's own setting says.
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def _load_atspi(self):
        # The accessibility library reads the bus addresses from the
        # environment when it is first loaded.
        os.environ.update(self.env)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", ImportWarning)
            import gi

            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
        self.atspi = Atspi

        def registry_reachable():
            try:
                Atspi.get_desktop(0).get_child_count()
                return True
            except Exception:
                return False

        wait_until("the accessibility registry", registry_reachable, START_SECONDS, interval=0.2)

    def _start_openbox(self):
        if not self.stock_config:
            # Without one of the user's, openbox reads the system's.
            config = os.path.join(self.env["XDG_CONFIG_HOME"], "openbox")
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, "rc.xml"), "w") as f:
                f.write(OPENBOX_CONFIG)
        log = os.path.join(self.scratch.name, "openbox.log")
        with open(log, "wb") as output:
            openbox = self.spawn(["openbox", "--sm-disable"], stdout=output, stderr=output)

        # It manages windows once it has announced itself on the root window.
        def announced():
            if openbox.poll() is not None:
                with open(log) as output:
                    raise AssertionError(
                        f"openbox ended with status {openbox.returncode}: {output.read()}"
                    )
            return "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK")

        wait_until("the window manager", announced, START_SECONDS, interval=0.1)

    def spawn(self, argv, **kwargs):
        """Starts a process on this desktop in a group of its own, which takes
        along whatever it starts in turn; stopped with the desktop."""
        process = subprocess.Popen(
            argv, env=self.env, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs
        )
        self.processes.append(process)
        self.watchdog.stdin.write(f"{process.pid}\n")
        self.watchdog.stdin.flush()
        return process

    def _read_line_from(self, argv, what):
        """Starts a server that reports its address on a file descriptor
        ("{fd}" in argv), and reads that line."""
        read_end, write_end = os.pipe()
        argv = [arg.replace("{fd}", str(write_end)) for arg in argv]
        self.spawn(
            argv, pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        os.close(write_end)
        # Up to the newline: Xvfb may write the number and the newline
        # separately, and dies of SIGPIPE if the pipe is closed in between.
        text = b""
        deadline = time.monotonic() + START_SECONDS
        os.set_blocking(read_end, False)
        try:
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
        finally:
            os.close(read_end)
        return text.decode().strip()

    def xprop(self, *args):
        return subprocess.run(
            ["xprop", *args], env=self.env, capture_output=True, text=True, timeout=10
        ).stdout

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
        self.processes = []
        _reap_orphans()
        if self.watchdog is not None:
            self.watchdog.communicate("done\n", timeout=10)
            self.watchdog = None
        if self.scratch is not None:
            self.scratch.cleanup()
            self.scratch = None


def _reap_orphans():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return
