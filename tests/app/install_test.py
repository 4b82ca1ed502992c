"""Installs the build into a scratch prefix and builds the Debian package, and
checks that each file lands where desktops, the help engine and dpkg expect it.

usage: install_test.py BUILD_DIR VERSION RELATIVE_PATH...
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TIMEOUT = 240


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout


def main():
    build_dir, version, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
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

        package_dir = os.path.join(scratch, "package")
        run("cpack", "-G", "DEB", "-B", package_dir,
            "--config", os.path.join(build_dir, "CPackConfig.cmake"))
        debs = [f for f in os.listdir(package_dir) if f.endswith(".deb")]
        if len(debs) != 1:
            failures.append(f"cpack made {debs}, want one .deb")
        else:
            deb = os.path.join(package_dir, debs[0])
            fields = run("dpkg-deb", "--field", deb, "Package", "Version").split("\n")
            if fields[:2] != ["Package: ampliq", f"Version: {version}"]:
                failures.append(f"package fields {fields[:2]}")
            # The window needs Qt at run time; dpkg-shlibdeps should have said so.
            depends = run("dpkg-deb", "--field", deb, "Depends")
            if "bin/ampliq" in expected and "libqt6widgets6" not in depends:
                failures.append(f"package does not depend on Qt Widgets: {depends.strip()}")
            listing = run("dpkg-deb", "--contents", deb)
            for path in expected:
                if f"./usr/{path}\n" not in listing:
                    failures.append(f"not in the package: /usr/{path}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
