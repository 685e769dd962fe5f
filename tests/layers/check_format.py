#!/usr/bin/env python3
"""Checks that every C++ file of the tree is as clang-format (.clang-format) leaves it.

The formatter is one pinned clang-format (the version scripts/deps.sh names, built for
WebAssembly and run by Node.js), so the verdict is the same on every distribution:
formatters of different versions format some constructs differently.

Prints the files that differ and how to mend them; exits 1 when any does. Build trees
(any folder with a CMakeCache.txt, whatever its name) and the fuzz corpora are not
checked.
"""
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIPPED = ("build", ".git", ".tools", os.path.join("tests", "fuzz", "corpus"), os.path.join("tests", "fuzz", "programs"))


def sources():
    for directory, subdirectories, files in os.walk(ROOT):
        relative = os.path.relpath(directory, ROOT)
        subdirectories[:] = [d for d in subdirectories
                             if not os.path.join(relative, d).lstrip("./").startswith(SKIPPED)
                             and not os.path.exists(os.path.join(directory, d, "CMakeCache.txt"))]
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(directory, name)


def formatter():
    """The command of the pinned clang-format, or None when it is not fetched yet."""
    with open(os.path.join(ROOT, "scripts", "deps.sh")) as f:
        version = re.search(r"^MORVEN_CLANG_FORMAT_VERSION=(\S+)$", f.read(), re.M).group(1)
    cli = os.path.join(ROOT, ".tools", "clang-format-" + version, "package", "clang-format-cli.cjs")
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None or not os.path.exists(cli):
        return None
    return [node, cli]


def main():
    tool = formatter()
    if tool is None:
        print("the pinned clang-format or Node.js is missing: test.sh fetches it (scripts/deps.sh,"
              " morven_fetch_clang_format)", file=sys.stderr)
        return 1
    files = list(sources())
    differing = []
    for start in range(0, len(files), 100):
        batch = files[start:start + 100]
        proc = subprocess.run([*tool, "--dry-run", "--Werror", "--fno-color-diagnostics", "--style=file", *batch], cwd=ROOT,
                              capture_output=True, text=True)
        for line in proc.stderr.splitlines():
            if ": error: code should be clang-formatted" in line:
                differing.append(os.path.relpath(line.split(":", 1)[0], ROOT))
    differing = sorted(set(differing))
    for path in differing:
        print(f"{path}: not as clang-format leaves it")
    print(f"format: {len(files)} files checked, {len(differing)} differ")
    if differing:
        print("mend with: %s -i --style=file and the files above" % " ".join(os.path.relpath(t, ROOT) if t.startswith(ROOT) else t for t in tool))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
