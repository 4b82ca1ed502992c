#!/usr/bin/env python3
"""Every test that starts a program under Wine runs it on a display of its
own (through with_display.py, or a test script that makes its own) or on
none: a test that inherits the display ctest was started from would show
Wine's own windows, and the program's, on the user's desktop.

usage: own_displays_test.py CTEST BUILD_DIR WINE
"""

import json
import os
import subprocess
import sys

# Start their programs on displays they make, or with no display at all.
OWN_DISPLAY = ("with_display.py", "windows_package_test.py")
NO_DISPLAY = {"DISPLAY": "unset:", "WAYLAND_DISPLAY": "unset:"}


def property_of(test, name):
    for prop in test.get("properties", []):
        if prop["name"] == name:
            return prop["value"]
    return None


def unset(test):
    """The variables that the test's environment modification unsets."""
    gone = set()
    for entry in property_of(test, "ENVIRONMENT_MODIFICATION") or []:
        name, _, operation = entry.partition("=")
        if operation == "unset:":
            gone.add(name)
    return gone


def main():
    ctest, build_dir, wine = sys.argv[1:4]
    listed = subprocess.run([ctest, "--show-only=json-v1"], cwd=build_dir, capture_output=True,
                            text=True, check=True)
    failures = []
    wine_name = os.path.basename(wine)
    for test in json.loads(listed.stdout)["tests"]:
        command = test.get("command", [])
        if not any(os.path.basename(part) == wine_name for part in command):
            continue
        if any(os.path.basename(part) in OWN_DISPLAY for part in command):
            continue
        # This test names Wine only to look for it.
        if any(os.path.basename(part) == os.path.basename(__file__) for part in command):
            continue
        missing = set(NO_DISPLAY) - unset(test)
        if missing:
            failures.append(f"{test['name']} runs under Wine with the caller's "
                            f"{' and '.join(sorted(missing))}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
