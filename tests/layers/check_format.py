#!/usr/bin/env python3
"""Checks that every C++ file of the tree is as clang-format (.clang-format) leaves it.

Prints the files that differ and how to mend them; exits 1 when any does. Build trees
(any folder with a CMakeCache.txt, whatever its name) and the fuzz corpora are not
checked.
"""
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIPPED = ("build", ".git", os.path.join("tests", "fuzz", "corpus"), os.path.join("tests", "fuzz", "programs"))


def sources():
    for directory, subdirectories, files in os.walk(ROOT):
        relative = os.path.relpath(directory, ROOT)
        subdirectories[:] = [d for d in subdirectories
                             if not os.path.join(relative, d).lstrip("./").startswith(SKIPPED)
                             and not os.path.exists(os.path.join(directory, d, "CMakeCache.txt"))]
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(directory, name)


def main():
    tool = shutil.which("clang-format")
    if tool is None:
        print("clang-format is missing: scripts/deps.sh installs it", file=sys.stderr)
        return 1
    files = list(sources())
    differing = []
    for start in range(0, len(files), 100):
        batch = files[start:start + 100]
        proc = subprocess.run([tool, "--dry-run", "--Werror", "--style=file", *batch], cwd=ROOT,
                              capture_output=True, text=True)
        for line in proc.stderr.splitlines():
            if ": error: code should be clang-formatted" in line:
                differing.append(os.path.relpath(line.split(":", 1)[0], ROOT))
    differing = sorted(set(differing))
    for path in differing:
        print(f"{path}: not as clang-format leaves it")
    print(f"format: {len(files)} files checked, {len(differing)} differ")
    if differing:
        print("mend with: clang-format -i and the files above")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
