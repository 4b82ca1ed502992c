"""Makes the Windows packages with cpack and checks them as a user would meet
them: the zip's files and the Windows version its programs need, and the
installer run silently under Wine in a Wine prefix of the test's own: the
files in the user's programs folder, the Start-menu entries, the uninstall
entry under the user's registry, the installed ampliq-cli answering, an
update, a move and the registered quiet uninstall refused while a copy
runs, a second install into another folder moving the one installation,
and the registered quiet uninstall removing all of it before it ends.

usage: windows_package_test.py BUILD_DIR SOURCE_DIR VERSION MACHINE [WINDOW_PROGRAM]
MACHINE is the programs' processor as a PE header names it (x64 or x86);
WINDOW_PROGRAM (ampliq.exe) is given when the build has the window.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from pe_header import MACHINES, pe_imports, pe_machine, pe_versions  # noqa: E402

TIMEOUT = 120
STARTUP_SECONDS = 5
CLEANUP_SECONDS = 15
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Ampliq"
# The worked example of the README, as the installed program must answer it.
EXAMPLE = ["Rin=50", "Pin=-10", "go-pin"]
EXAMPLE_LINE = "Vin = 2.0000E-001 p-p"
# The Windows version that the programs' headers and README.txt name.
WINDOWS_VERSION = (6, 0)
# Calls that Windows before WINDOWS_VERSION lacks, which the run time or a
# change could bring in: the version each first came with.
NEWER_CALLS = {
    "GetTickCount64": (6, 0), "InitializeSRWLock": (6, 0), "AcquireSRWLockExclusive": (6, 0),
    "InitializeConditionVariable": (6, 0), "SleepConditionVariableCS": (6, 0),
    "InitOnceExecuteOnce": (6, 0), "SetProcessDPIAware": (6, 0),
    "GetSystemTimePreciseAsFileTime": (6, 2), "SetProcessDpiAwareness": (6, 3),
    "GetDpiForMonitor": (6, 3), "GetDpiForWindow": (10, 0), "GetDpiForSystem": (10, 0),
    "SetThreadDpiAwarenessContext": (10, 0), "SetProcessDpiAwarenessContext": (10, 0),
}
# The libraries each program loads at start; the rest (the common controls,
# COM, the rich edit control, the print dialog) it loads when first needed,
# as loading them costs more start-up than the rest of it under Wine.
START_LIBRARIES = {
    "ampliq.exe": {"gdi32.dll", "kernel32.dll", "msvcrt.dll", "user32.dll"},
    "ampliq-cli.exe": {"kernel32.dll", "msvcrt.dll"},
}


def crlf(path):
    with open(path, "rb") as f:
        return f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def check_zip(path, source_dir, machine, window_program):
    failures = []
    expected = {"ampliq-cli.exe", "ampliq.HLP", "ampliq.html", "README.txt", "LICENSE.txt"}
    if window_program:
        expected.add(window_program)
    with zipfile.ZipFile(path) as archive:
        names = set(archive.namelist())
        if names != expected:
            failures.append(f"zip holds {sorted(names)}, want {sorted(expected)}")
        contents = {name: archive.read(name) for name in names & expected}
    help_file = open(os.path.join(source_dir, "res/help/ampliq.html"), "rb").read()
    wanted = {
        "ampliq.HLP": help_file,
        "ampliq.html": help_file,
        "LICENSE.txt": crlf(os.path.join(source_dir, "LICENSE")),
    }
    for name, data in wanted.items():
        if name in contents and contents[name] != data:
            failures.append(f"{name} in the zip is not its source (with CRLF line ends for .txt)")
    failures += check_readme(contents.get("README.txt", b""))
    for program in expected - wanted.keys() - {"README.txt"}:
        if program in contents and pe_machine(contents[program]) != MACHINES[machine]:
            failures.append(f"{program} in the zip is no {machine} Windows program")
        # The build folder's programs carry debug sections, twice the size.
        if program in contents and b".debug_" in contents[program]:
            failures.append(f"{program} in the zip is not stripped")
        if program in contents:
            failures += check_windows_version(program, contents[program])
    return failures


def check_windows_version(program, data):
    """The header names the Windows version the program needs, and it calls
    nothing that version lacks; at start it loads only what it needs then."""
    failures = []
    os_version, subsystem = pe_versions(data)
    if os_version != WINDOWS_VERSION or subsystem != WINDOWS_VERSION:
        failures.append(f"{program}'s header says Windows {os_version} (subsystem "
                        f"{subsystem}), want {WINDOWS_VERSION}")
    imports = pe_imports(data)
    for library, calls in sorted(imports.items()):
        for call in sorted(calls):
            if NEWER_CALLS.get(call, (0, 0)) > WINDOWS_VERSION:
                failures.append(f"{program} calls {library}'s {call}, newer than Windows "
                                f"{WINDOWS_VERSION}")
    if program in START_LIBRARIES and set(imports) != START_LIBRARIES[program]:
        failures.append(f"{program} loads {sorted(imports)} at start, want "
                        f"{sorted(START_LIBRARIES[program])}")
    return failures


def check_readme(text):
    """The zip's README.txt is for a Windows user: how to run both programs,
    with CRLF line ends, not the source's Markdown about Debian."""
    failures = []
    if text.replace(b"\r\n", b"").count(b"\n"):
        failures.append("README.txt has line ends other than CRLF")
    for part in (b"ampliq.exe", b"ampliq-cli Rin=50 Pin=-10 go-pin", b"cmd", b"ampliq-cli /?",
                 b"Windows Vista or later", b"Enter in a field presses Close", b"ampliq.html"):
        if part not in text:
            failures.append(f"README.txt does not say {part.decode()!r}")
    for part in (b"apt-get", b"cmake", b"```"):
        if part in text:
            failures.append(f"README.txt speaks of {part.decode()!r}: the source's, not the user's")
    return failures


class Wine:
    """A Wine prefix of its own, headless, removed with its server at the end."""

    def __init__(self, prefix):
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.prefix = prefix

    def run(self, *args):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True, timeout=TIMEOUT)

    def wait(self):
        """Until every program in the prefix has ended."""
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=TIMEOUT)

    def run_registered(self, name):
        """Runs the command that the uninstall entry's value `name` holds,
        as a software manager does: its status, or None when there is none."""
        command = self.registry_value("HKCU", name)
        if not command or not command.startswith('"') or command.count('"') < 2:
            return None
        program, _, rest = command[1:].partition('"')
        # The folders of the test's prefix have no spaces: the words are the
        # arguments, as the program reads its command line.
        return self.run(program, *rest.split()).returncode

    def kill(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=TIMEOUT)

    def user_dir(self):
        users = [d for d in glob.glob(os.path.join(self.prefix, "drive_c/users/*"))
                 if os.path.basename(d) != "Public"]
        return users[0] if len(users) == 1 else None

    def registry_value(self, root, name):
        done = self.run("reg", "query", f"{root}\\{UNINSTALL_KEY}", "/v", name)
        if done.returncode != 0:
            return None
        for line in done.stdout.decode(errors="replace").splitlines():
            parts = line.split(None, 2)
            if parts and parts[0] == name:
                return parts[2].strip() if len(parts) > 2 else ""
        return None


def check_installer(path, wine, version, window_program):
    failures = []
    installed = wine.run(path, "/S")
    wine.wait()
    if installed.returncode != 0:
        return [f"installer /S: status {installed.returncode} {installed.stderr[-400:]!r}"]
    user = wine.user_dir()
    if user is None:
        return ["the Wine prefix has no single user folder"]
    folder = os.path.join(user, "AppData/Local/Programs/Ampliq")
    programs = ["ampliq-cli.exe"] + ([window_program] if window_program else [])
    files = programs + ["ampliq.HLP", "ampliq.html", "README.txt", "LICENSE.txt", "Uninstall.exe"]
    for name in files:
        if not os.path.isfile(os.path.join(folder, name)):
            failures.append(f"not installed in the user's programs folder: {name}")
    start_menu = os.path.join(user, "AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
    shortcuts = [os.path.join(start_menu, name) for name in
                 ("Ampliq.lnk" if window_program else "Ampliq command line.lnk", "Ampliq Help.lnk")]
    for shortcut in shortcuts:
        if not os.path.isfile(shortcut):
            failures.append(f"no Start-menu entry {os.path.basename(shortcut)}: "
                            f"{os.listdir(start_menu) if os.path.isdir(start_menu) else 'none'}")
    # The help's entry opens the HTML copy, which the system can show.
    if os.path.isfile(shortcuts[1]) and b"ampliq.html" not in open(shortcuts[1], "rb").read():
        failures.append("the Start-menu entry Ampliq Help does not open ampliq.html")

    if wine.registry_value("HKCU", "DisplayVersion") != version:
        failures.append(f"uninstall entry under HKCU has version "
                        f"{wine.registry_value('HKCU', 'DisplayVersion')!r}, want {version!r}")
    size = wine.registry_value("HKCU", "EstimatedSize")
    if size is None or int(size, 0) < 100:
        failures.append(f"uninstall entry's EstimatedSize {size!r}, want the KiB installed")
    if wine.registry_value("HKLM", "DisplayVersion") is not None:
        failures.append("uninstall entry written for the whole machine (HKLM)")

    answered = wine.run(os.path.join(folder, "ampliq-cli.exe"), *EXAMPLE)
    if answered.returncode != 0 or EXAMPLE_LINE not in answered.stdout.decode(errors="replace"):
        failures.append(f"installed ampliq-cli.exe {' '.join(EXAMPLE)}: status "
                        f"{answered.returncode}, {answered.stdout.decode(errors='replace')!r}")

    failures += check_running_copy(path, wine, folder)
    failures += check_second_install(path, wine, user, folder)
    folder = os.path.join(user, "AppData/Local/Programs/AmpliqMoved")

    # Once the registered command has ended, the installation is gone: a
    # software manager goes on (or reports) then. Only the uninstaller's own
    # file, open while it ran, and so its folder go a moment later.
    removed = wine.run_registered("QuietUninstallString")
    if removed != 0:
        failures.append(f"the registered quiet uninstall: status {removed}")
    left = set(os.listdir(folder)) - {"Uninstall.exe"} if os.path.isdir(folder) else set()
    if left:
        failures.append(f"left once the quiet uninstall ended: {sorted(left)}")
    deadline = time.monotonic() + CLEANUP_SECONDS
    while os.path.exists(folder) and time.monotonic() < deadline:
        time.sleep(0.1)
    if os.path.exists(folder):
        failures.append(f"left {CLEANUP_SECONDS} s after the quiet uninstall ended: "
                        f"{os.listdir(folder)}")
    for shortcut in shortcuts:
        if os.path.exists(shortcut):
            failures.append(f"Start-menu entry {os.path.basename(shortcut)} left after uninstalling")
    if wine.registry_value("HKCU", "DisplayVersion") is not None:
        failures.append("uninstall entry left after uninstalling")
    return failures


def windows_path(wine, path):
    """A path in the prefix's drive C: as Windows programs name it."""
    relative = os.path.relpath(path, os.path.join(wine.prefix, "drive_c"))
    return "C:\\" + relative.replace("/", "\\")


def check_running_copy(installer, wine, folder):
    """Neither an update, a move nor the registered uninstall may report
    success while the installed program runs: its file stays open and would
    be left behind."""
    failures = []
    elsewhere = os.path.join(os.path.dirname(folder), "AmpliqElsewhere")
    cli = os.path.join(folder, "ampliq-cli.exe")
    before = os.path.getmtime(cli)
    listing = os.listdir(folder)
    # Waiting for its batch input: a copy that runs until its input ends.
    # Its answers stay in its buffer while the pipe may bring more, so give
    # it the time to start rather than wait for one.
    running = subprocess.Popen(["wine", cli, "--batch"], env=wine.env, stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(STARTUP_SECONDS)
        if running.poll() is not None:
            return [f"the installed ampliq-cli.exe --batch ended: status {running.returncode}"]
        updated = wine.run(installer, "/S")
        if updated.returncode == 0:
            failures.append("installer /S over a running copy reported success")
        moved = wine.run(installer, "/S", "/D=" + windows_path(wine, elsewhere))
        if moved.returncode == 0:
            failures.append("installer /S into another folder over a running copy reported success")
        if os.path.exists(elsewhere):
            failures.append(f"a move refused left {os.listdir(elsewhere)} in the other folder")
        for name in ("QuietUninstallString", "UninstallString"):
            if wine.registry_value("HKCU", name) is None:
                failures.append(f"the uninstall entry has no {name}")
        removed = wine.run_registered("QuietUninstallString")
        if removed == 0:
            failures.append("the registered quiet uninstall while a copy runs reported success")
        if not os.path.isfile(cli) or os.path.getmtime(cli) != before:
            failures.append("the running copy's folder was changed")
        if sorted(os.listdir(folder)) != sorted(listing):
            failures.append(f"the running copy's folder holds {sorted(os.listdir(folder))}, "
                            f"was {sorted(listing)}")
        if wine.registry_value("HKCU", "InstallLocation") is None:
            failures.append("the uninstall entry went while the copy ran")
    finally:
        running.stdin.close()
        running.wait(timeout=TIMEOUT)
    updated = wine.run(installer, "/S")
    if updated.returncode != 0:
        failures.append(f"installer /S once the copy had ended: status {updated.returncode}")
    return failures


def check_second_install(installer, wine, user, folder):
    """Installing into another folder moves the one installation there: one
    uninstall entry, which names the new folder, and nothing left in the old."""
    failures = []
    # No space: NSIS reads /D= only unquoted.
    elsewhere = os.path.join(user, "AppData/Local/Programs/AmpliqMoved")
    moved = wine.run(installer, "/S", "/D=" + windows_path(wine, elsewhere))
    wine.wait()
    if moved.returncode != 0:
        return [f"installer /S /D=another folder: status {moved.returncode}"]
    if not os.path.isfile(os.path.join(elsewhere, "ampliq-cli.exe")):
        failures.append("nothing installed in the second folder")
    if os.path.exists(folder):
        failures.append(f"left in the first folder after installing in another: "
                        f"{os.listdir(folder)}")
    location = wine.registry_value("HKCU", "InstallLocation")
    if location is None or location.lower() != windows_path(wine, elsewhere).lower():
        failures.append(f"the uninstall entry names {location!r}, not the second folder")
    return failures


def main():
    build_dir, source_dir, version, machine = sys.argv[1:5]
    window_program = sys.argv[5] if len(sys.argv) > 5 else ""
    failures = []
    with tempfile.TemporaryDirectory(prefix="ampliq-winpack-") as scratch:
        made = subprocess.run(
            ["cpack", "-B", os.path.join(scratch, "packages"),
             "--config", os.path.join(build_dir, "CPackConfig.cmake")],
            capture_output=True, text=True, timeout=TIMEOUT)
        if made.returncode != 0:
            print(f"cpack failed: {made.stdout[-1500:]}{made.stderr[-1500:]}")
            return 1
        suffix = "win64" if machine == "x64" else "win32"
        stem = os.path.join(scratch, "packages", f"ampliq-{version}-{suffix}")
        for package in (stem + ".zip", stem + ".exe"):
            if not os.path.isfile(package):
                failures.append(f"cpack made no {os.path.basename(package)}: "
                                f"{os.listdir(os.path.join(scratch, 'packages'))}")
        if os.path.isfile(stem + ".zip"):
            failures += check_zip(stem + ".zip", source_dir, machine, window_program)
        if os.path.isfile(stem + ".exe"):
            with open(stem + ".exe", "rb") as f:
                if pe_machine(f.read(4096)) != MACHINES[machine]:
                    failures.append(f"the installer is no {machine} Windows program")
            wine = Wine(os.path.join(scratch, "wine"))
            try:
                failures += check_installer(stem + ".exe", wine, version, window_program)
            finally:
                wine.kill()
                shutil.rmtree(wine.prefix, ignore_errors=True)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
