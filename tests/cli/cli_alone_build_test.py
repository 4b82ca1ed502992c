"""Builds ampliq-cli alone as the README's "Run ampliq-cli alone" does, on a
machine with neither Qt's test library nor GoogleTest wanted: a plain
configure without the window must leave the tests out and say so, building
the one target must be enough for `cmake --install` and must build no part
of platform/, and the installed program must answer.

usage: cli_alone_build_test.py SOURCE_DIR CXX_COMPILER VERSION
"""

import os
import subprocess
import sys
import tempfile

TIMEOUT = 600


def run(*args):
    done = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(args)}: status {done.returncode}\n"
                         f"{done.stdout[-1500:]}{done.stderr[-1500:]}")
    return done.stdout


def main():
    source_dir, compiler, version = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory(prefix="ampliq-cli-alone-") as scratch:
        build, prefix = os.path.join(scratch, "build"), os.path.join(scratch, "prefix")
        # GoogleTest hidden, as where scripts/deps --cli alone has run.
        configured = run("cmake", "-S", source_dir, "-B", build, "-DAMPLIQ_GUI=OFF",
                         f"-DCMAKE_CXX_COMPILER={compiler}",
                         "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                         "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON")
        if "Not building the tests: GoogleTest (libgtest-dev) is not installed" not in configured:
            failures.append(f"configure does not say that the tests are left out:\n{configured}")
        run("cmake", "--build", build, "--target", "ampliq-cli", "-j", "2")
        # The program needs the core and the text encodings, no part of the
        # window's framework.
        for root, _, files in os.walk(os.path.join(build, "platform")):
            built = [name for name in files if name.endswith((".a", ".o", ".lib", ".obj"))]
            if built:
                failures.append(f"ampliq-cli alone built the framework: {root}: {built}")
        run("cmake", "--install", build, "--prefix", prefix)
        for path in ("bin/ampliq-cli", "share/man/man1/ampliq-cli.1.gz"):
            if not os.path.isfile(os.path.join(prefix, path)):
                failures.append(f"not installed: {path}")
        answer = run(os.path.join(prefix, "bin/ampliq-cli"), "--version")
        if answer != f"ampliq-cli {version}\n":
            failures.append(f"installed ampliq-cli --version: {answer!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
