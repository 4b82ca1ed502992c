"""Makes the Windows packages with cpack and checks them as a user would meet
them: the zip's files, and the installer run silently under Wine in a Wine
prefix of the test's own: the files in the user's programs folder, the
Start-menu entry, the uninstall entry under the user's registry, the
installed ampliq-cli answering; with a copy running, installing and
uninstalling refused; installing into a second folder moving the one
installation there; and the uninstaller removing all of it.

usage: windows_package_test.py BUILD_DIR SOURCE_DIR VERSION MACHINE [WINDOW_PROGRAM]
MACHINE is the programs' processor as a PE header names it (x64 or x86);
WINDOW_PROGRAM (ampliq.exe) is given when the build has the window.
"""

import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

TIMEOUT = 120
PE_MACHINES = {"x64": 0x8664, "x86": 0x14C}
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Ampliq"
# The worked example of the README, as the installed program must answer it.
EXAMPLE = ["Rin=50", "Pin=-10", "go-pin"]
EXAMPLE_LINE = "Vin = 2.0000E-001 p-p"


def pe_machine(data):
    """The processor a Windows executable is built for, from its PE header."""
    if data[:2] != b"MZ":
        return None
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[offset:offset + 4] != b"PE\0\0":
        return None
    return struct.unpack_from("<H", data, offset + 4)[0]


def crlf(path):
    with open(path, "rb") as f:
        return f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def check_zip(path, source_dir, machine, window_program):
    failures = []
    expected = {"ampliq-cli.exe", "ampliq.HLP", "README.txt", "LICENSE.txt"}
    if window_program:
        expected.add(window_program)
    with zipfile.ZipFile(path) as archive:
        names = set(archive.namelist())
        if names != expected:
            failures.append(f"zip holds {sorted(names)}, want {sorted(expected)}")
        contents = {name: archive.read(name) for name in names & expected}
    wanted = {
        "ampliq.HLP": open(os.path.join(source_dir, "res/help/ampliq.html"), "rb").read(),
        "README.txt": crlf(os.path.join(source_dir, "README.md")),
        "LICENSE.txt": crlf(os.path.join(source_dir, "LICENSE")),
    }
    for name, data in wanted.items():
        if name in contents and contents[name] != data:
            failures.append(f"{name} in the zip is not its source (with CRLF line ends for .txt)")
    for program in expected - wanted.keys():
        if program in contents and pe_machine(contents[program]) != PE_MACHINES[machine]:
            failures.append(f"{program} in the zip is no {machine} Windows program")
    return failures


class Wine:
    """A Wine prefix of its own, headless, removed with its server at the end."""

    def __init__(self, prefix):
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.prefix = prefix

    def run(self, *args):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True, timeout=TIMEOUT)

    def windows_path(self, path):
        done = subprocess.run(["winepath", "-w", path], env=self.env, capture_output=True,
                              text=True, timeout=TIMEOUT)
        return done.stdout.strip()

    def wait(self):
        """Until every program in the prefix has ended: the uninstaller runs
        from a copy of itself and returns at once."""
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=TIMEOUT)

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


def check_running_copy_and_second_folder(path, wine, folder, programs):
    """While the installed ampliq-cli runs, installing over it and
    uninstalling it fail with status 3 and change nothing; installing into
    a second folder afterwards moves the one installation there. Returns
    the new folder (None when the move failed) and the failures."""
    failures = []
    windows_folder = wine.windows_path(folder)
    before = {name: os.path.getmtime(os.path.join(folder, name)) for name in programs}
    running = subprocess.Popen(
        ["wine", os.path.join(folder, "ampliq-cli.exe"), "--batch"], env=wine.env,
        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # Running once Wine has loaded it and named the process after it.
        def loaded():
            return subprocess.run(["pgrep", "-f", "ampliq-cli.exe --batch"],
                                  capture_output=True).returncode == 0
        deadline = time.monotonic() + TIMEOUT
        while not loaded() and running.poll() is None and time.monotonic() < deadline:
            time.sleep(0.2)
        time.sleep(1)
        if running.poll() is not None or not loaded():
            return None, ["the installed ampliq-cli --batch did not start"]
        over = wine.run(path, "/S")
        if over.returncode != 3:
            failures.append(f"installer /S over a running copy: status {over.returncode}, want 3")
        # Run in place (_?=), the uninstaller's status is its own.
        under = wine.run(os.path.join(folder, "Uninstall.exe"), "/S", f"_?={windows_folder}")
        if under.returncode != 3:
            failures.append(f"uninstaller /S under a running copy: status {under.returncode}, "
                            f"want 3")
        after = {name: os.path.getmtime(os.path.join(folder, name))
                 for name in programs if os.path.isfile(os.path.join(folder, name))}
        if after != before:
            failures.append("the programs changed while a copy ran")
        if wine.registry_value("HKCU", "DisplayVersion") is None:
            failures.append("the uninstall entry went while a copy ran")
    finally:
        running.stdin.close()
        running.wait(timeout=TIMEOUT)
        wine.wait()

    # NSIS takes /D= unquoted, so a folder without spaces.
    second = r"C:\Tools\Ampliq"
    again = wine.run(path, "/S", f"/D={second}")
    wine.wait()
    moved = os.path.join(wine.prefix, "drive_c", "Tools", "Ampliq")
    if again.returncode != 0:
        return None, failures + [f"installer /S /D=another folder: status {again.returncode}"]
    if os.path.exists(folder):
        failures.append(f"the first folder is left after installing elsewhere: "
                        f"{os.listdir(folder)}")
    for name in programs:
        if not os.path.isfile(os.path.join(moved, name)):
            failures.append(f"not installed in the second folder: {name}")
    location = wine.registry_value("HKCU", "InstallLocation")
    if location != second:
        failures.append(f"the one uninstall entry names {location!r}, want {second!r}")
    return moved, failures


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
    files = programs + ["ampliq.HLP", "README.txt", "LICENSE.txt", "Uninstall.exe"]
    for name in files:
        if not os.path.isfile(os.path.join(folder, name)):
            failures.append(f"not installed in the user's programs folder: {name}")
    start_menu = os.path.join(user, "AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
    shortcut = os.path.join(start_menu, "Ampliq.lnk" if window_program else "Ampliq command line.lnk")
    if not os.path.isfile(shortcut):
        failures.append(f"no Start-menu entry {os.path.basename(shortcut)}: "
                        f"{os.listdir(start_menu) if os.path.isdir(start_menu) else 'no Start menu'}")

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

    moved, failed = check_running_copy_and_second_folder(path, wine, folder, programs)
    failures += failed
    if moved is not None:
        folder = moved

    removed = wine.run(os.path.join(folder, "Uninstall.exe"), "/S")
    wine.wait()
    if removed.returncode != 0:
        failures.append(f"uninstaller /S: status {removed.returncode}")
    if os.path.exists(folder):
        failures.append(f"left after uninstalling: {os.listdir(folder)}")
    if os.path.exists(shortcut):
        failures.append("Start-menu entry left after uninstalling")
    if wine.registry_value("HKCU", "DisplayVersion") is not None:
        failures.append("uninstall entry left after uninstalling")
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
                if pe_machine(f.read(4096)) != PE_MACHINES[machine]:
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
