"""Installs the build into a scratch prefix and builds the Debian package, and
checks that each file lands where desktops, the help engine and dpkg expect it,
that the package names its maintainer, depends on the Qt libraries and carries
a changelog, that no package is made when its dependencies cannot be worked
out, and that lintian finds no error or warning in it,
whatever the builder's umask.

usage: install_test.py BUILD_DIR VERSION LINTIAN RELATIVE_PATH...
LINTIAN is lintian's path, empty to leave lintian out, or CMake's
LINTIAN-NOTFOUND when it is not installed: then the test, if nothing else
failed, ends with status 77 (skipped), since part of it could not run.
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from skip_status import SKIP_STATUS

TIMEOUT = 240
# Reserved for examples (RFC 2606): an address that is clearly nobody's.
MAINTAINER = "Ampliq Tests <tests@ampliq.invalid>"
# The libraries the window loads; a package without them installs and then
# fails to start. Their packages' names differ between releases (13 renamed
# libqt6core6 to libqt6core6t64), so they are asked of dpkg.
QT_LIBRARIES = ("libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libQt6PrintSupport.so.6")
CHANGELOG_TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                  "..", "..", "packaging", "changelog.in")
# The tools that work out the package's dependencies.
DEPENDENCY_TOOLS = ("file", "dpkg-shlibdeps")


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout


def qt_packages():
    """The installed packages that hold the Qt libraries, by dpkg."""
    packages = []
    for library in QT_LIBRARIES:
        owners = run("dpkg-query", "--search", f"*/{library}")
        packages.append(owners.split(":")[0].strip())
    return packages


def cpack(build_dir, package_dir, maintainer, env=None, defines=()):
    # A plain user's umask (Debian's default for users with their own group),
    # under which a file cpack did not set the mode of is group-writable.
    return subprocess.run(
        [shutil.which("cpack"), "-G", "DEB", "-B", package_dir,
         "--config", os.path.join(build_dir, "CPackConfig.cmake"),
         "-D", f"CPACK_DEBIAN_PACKAGE_MAINTAINER={maintainer}"]
        + [arg for define in defines for arg in ("-D", define)],
        capture_output=True, text=True, timeout=TIMEOUT, env=env, preexec_fn=lambda: os.umask(0o002))


def path_without(tool, scratch):
    """An environment whose PATH holds every program of the current PATH but
    tool, as on a machine without its package."""
    bin_dir = os.path.join(scratch, f"path-without-{tool}")
    os.mkdir(bin_dir)
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        if not os.path.isdir(folder):
            continue
        for name in os.listdir(folder):
            link = os.path.join(bin_dir, name)
            if name != tool and not os.path.lexists(link):
                os.symlink(os.path.join(folder, name), link)
    return dict(os.environ, PATH=bin_dir)


def check_uninstall(build_dir, scratch):
    """The uninstall removes what the install made, folders included, and
    leaves the folders that were there before."""
    failures = []
    for name, there_before in (("a new prefix", []),
                               ("a prefix with some of its folders", ["bin", "share/man/man1"])):
        top = os.path.join(scratch, "uninstall-" + name.replace(" ", "-"))
        prefix = os.path.join(top, "usr")
        for folder in there_before:
            os.makedirs(os.path.join(prefix, folder))
        want = {os.path.relpath(os.path.join(prefix, folder, *[".."] * n), top)
                for folder in there_before for n in range(folder.count("/") + 2)}
        # Installed twice, as after an update: the second install makes no folder.
        run("cmake", "--install", build_dir, "--prefix", prefix)
        run("cmake", "--install", build_dir, "--prefix", prefix)
        run("cmake", "-P", os.path.join(build_dir, "uninstall.cmake"))
        left = {os.path.relpath(os.path.join(root, entry), top)
                for root, dirs, files in os.walk(top) for entry in dirs + files}
        if left != want:
            failures.append(f"uninstall from {name}: left {sorted(left)}, want {sorted(want)}")
    return failures


def check_no_package_without_tools(build_dir, scratch):
    failures = []
    for tool in DEPENDENCY_TOOLS:
        package_dir = os.path.join(scratch, f"without-{tool}")
        made = cpack(build_dir, package_dir, MAINTAINER, path_without(tool, scratch))
        # cmake wraps its messages: compare the words.
        output = " ".join((made.stdout + made.stderr).split())
        debs = [f for f in os.listdir(package_dir) if f.endswith(".deb")] \
            if os.path.isdir(package_dir) else []
        if made.returncode == 0 or debs or f"{tool} not found" not in output \
                or "dpkg-dev" not in output:
            failures.append(f"cpack without {tool}: status {made.returncode}, made {debs}, "
                            f"{output[-400:]}")
    return failures


def main():
    build_dir, version, lintian, expected = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    failures = []
    with tempfile.TemporaryDirectory(prefix="ampliq-install-") as scratch:
        prefix = os.path.join(scratch, "usr")
        run("cmake", "--install", build_dir, "--prefix", prefix)
        for path in expected:
            if not os.path.isfile(os.path.join(prefix, path)):
                failures.append(f"not installed: {path}")
        for program in ("bin/ampliq", "bin/ampliq-cli"):
            full = os.path.join(prefix, program)
            if program in expected and not os.access(full, os.X_OK):
                failures.append(f"not executable: {program}")

        metainfo = next((p for p in expected if p.endswith(".metainfo.xml")), None)
        if metainfo and os.path.isfile(os.path.join(prefix, metainfo)):
            releases = ET.parse(os.path.join(prefix, metainfo)).findall("./releases/release")
            if [r.get("version") for r in releases] != [version]:
                failures.append(f"metainfo releases {[r.get('version') for r in releases]}, "
                                f"want [{version}]")

        # Without a maintainer no package is made, and the message says what to set.
        unsigned = cpack(build_dir, os.path.join(scratch, "unsigned"), "")
        if unsigned.returncode == 0 or "AMPLIQ_DEB_MAINTAINER" not in unsigned.stdout + unsigned.stderr:
            failures.append(f"cpack without a maintainer: status {unsigned.returncode}, "
                            f"{(unsigned.stdout + unsigned.stderr)[-400:]}")

        failures += check_uninstall(build_dir, scratch)
        failures += check_no_package_without_tools(build_dir, scratch)

        # Sources checked out under that umask are group-writable too, and a
        # file written from one takes its mode.
        template = os.path.join(scratch, "changelog.in")
        shutil.copy(CHANGELOG_TEMPLATE, template)
        os.chmod(template, 0o664)
        package_dir = os.path.join(scratch, "package")
        made = cpack(build_dir, package_dir, MAINTAINER,
                     defines=[f"CPACK_AMPLIQ_CHANGELOG_TEMPLATE={template}"])
        if made.returncode != 0:
            failures.append(f"cpack failed: {made.stdout[-800:]}{made.stderr[-800:]}")
        debs = [f for f in os.listdir(package_dir) if f.endswith(".deb")] if made.returncode == 0 else []
        if len(debs) != 1:
            failures.append(f"cpack made {debs}, want one .deb")
        else:
            deb = os.path.join(package_dir, debs[0])
            fields = run("dpkg-deb", "--field", deb, "Package", "Version", "Maintainer").split("\n")
            if fields[:3] != ["Package: ampliq", f"Version: {version}", f"Maintainer: {MAINTAINER}"]:
                failures.append(f"package fields {fields[:3]}")
            # The window needs Qt at run time; dpkg-shlibdeps should have said so.
            depends = run("dpkg-deb", "--field", deb, "Depends")
            names = {d.split()[0] for d in depends.replace("|", ",").split(",") if d.strip()}
            if "bin/ampliq" in expected:
                for package in qt_packages():
                    if package not in names:
                        failures.append(f"package does not depend on {package}: {depends.strip()}")
                recommends = run("dpkg-deb", "--field", deb, "Recommends")
                if "fonts-dejavu-core" not in recommends:
                    failures.append(f"package does not recommend fonts-dejavu-core: {recommends!r}")
            listing = run("dpkg-deb", "--contents", deb)
            for line in listing.splitlines():
                mode = line.split()[0]
                if mode[5] == "w" or mode[8] == "w":
                    failures.append(f"writable by others than root: {line}")
            for path in expected:
                if f"./usr/{path}\n" not in listing:
                    failures.append(f"not in the package: /usr/{path}")
            failures += check_changelog(deb, scratch, version)
            if lintian and not lintian.endswith("-NOTFOUND"):
                failures += run_lintian(lintian, deb)

    for failure in failures:
        print(failure)
    if failures:
        return 1
    if lintian.endswith("-NOTFOUND"):
        print("SKIP: lintian is not installed, so the package was not checked with it")
        return SKIP_STATUS
    return 0


def check_changelog(deb, scratch, version):
    """A native package's changelog: Debian's format, this version on top,
    signed by the package's maintainer."""
    unpacked = os.path.join(scratch, "unpacked")
    run("dpkg-deb", "--extract", deb, unpacked)
    path = os.path.join(unpacked, "usr/share/doc/ampliq/changelog.gz")
    if not os.path.isfile(path):
        return ["not in the package: /usr/share/doc/ampliq/changelog.gz"]
    with open(path, "rb") as f:
        if f.read(8)[4:8] != b"\0\0\0\0":
            return ["changelog.gz carries a time stamp"]
    text = gzip.decompress(open(path, "rb").read()).decode()
    failures = []
    if not text.startswith(f"ampliq ({version}) "):
        failures.append(f"changelog starts {text.splitlines()[0]!r}")
    if f"\n -- {MAINTAINER}  " not in text:
        failures.append(f"changelog not signed by the maintainer: {text!r}")
    return failures


def run_lintian(lintian, deb):
    checked = subprocess.run(
        [lintian, "--fail-on", "error,warning", "--display-info", "--tag-display-limit", "0", deb],
        capture_output=True, text=True, timeout=TIMEOUT)
    # Shown with the test's output, so that warnings are seen as well.
    print(checked.stdout, end="")
    if checked.returncode != 0:
        return [f"lintian: status {checked.returncode} {checked.stderr}"]
    return []


if __name__ == "__main__":
    sys.exit(main())
