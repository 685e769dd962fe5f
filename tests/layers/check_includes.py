#!/usr/bin/env python3
"""The direction of includes: each folder of the tree may include only what lies below
it (docs/design.md, "Layers").

    platform/                 the only door to the host: host headers and Qt live here,
                              Qt only in platform/qt/ (whose headers only platform/
                              includes); it includes nothing above it, and its rooms
                              include only the rooms they stand on (PLATFORM_ROOMS)
    core/                     the floor of the interpreter: platform/ and the floor
    console/ functions/ graphics/ ui/ data/ system/ sound/ debugger/
                              the subsystems: the floor, platform/, and each other
    runtime/                  the top: the entry point and the tables that name every
                              subsystem's handlers; anything but the toolkit
    tools/                    the companion tool: anything but the toolkit

Standard headers and header-only libraries of the build (HEADER_LIBRARIES) may be
included anywhere; other angle-bracket headers are the host's, for platform/ alone.
An include that runs another way is a fault, unless it is listed in
known_violations.txt, the tangle that is being taken apart: the list may only shrink.
The test fails on a new violation and on a listed one that is gone (take it off the
list, so that it cannot come back unnoticed).

    check_includes.py [--write]   (--write: rewrite the list from the tree as it is)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KNOWN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "known_violations.txt")

FLOOR = {"core"}
SUBSYSTEMS = {"console", "functions", "graphics", "ui", "data", "system", "sound", "debugger"}
SOURCE_FOLDERS = {"platform", "tools", "runtime"} | FLOOR | SUBSYSTEMS
# The rooms of platform/ and the rooms each stands on, as CMakeLists.txt links them;
# the files at the top of platform/ are the room "base".
PLATFORM_ROOMS = {
    "base": set(),
    "posix": {"base"},
    "odbc": {"posix", "base"},
    "gdi": {"posix", "base"},
    "run": {"gdi", "posix", "base"},
    "audio": {"run", "gdi", "posix", "base"},
    "print": {"run", "gdi", "posix", "base"},
    "user": {"audio", "run", "gdi", "posix", "base"},
    "automation": {"user", "audio", "run", "gdi", "posix", "base"},
    "toolkit": {"automation", "print", "user", "audio", "run", "gdi", "posix", "base"},
    # The toolkit module: it implements the drivers of the rooms below, and is loaded
    # by toolkit/, which it knows nothing of.
    "x11": {"user", "audio", "run", "gdi", "posix", "base"},
    "qt": {"x11", "print", "user", "audio", "run", "gdi", "posix", "base"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Headers of the C++ standard library (and its C headers in their C++ form).
STANDARD = re.compile(r"^(c[a-z]+|[a-z_]+)$")
QT = re.compile(r"^(Q[A-Za-z]+|Qt[A-Za-z]*/.*)$")
# Header-only libraries that are part of the build, not of the host: JSON for the Debug
# Adapter Protocol (docs/dependencies.md).
HEADER_LIBRARIES = re.compile(r"^nlohmann/")


def platform_room(path):
    """The room of platform/ a path (from the top of the tree) lies in."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else "base"


def allowed(folder, target, source=""):
    """Whether a file `source` in `folder` (top folder of the tree) may include project
    header `target` (paths from the top of the tree)."""
    top = target.split("/", 1)[0]
    if target.startswith("platform/qt/") and folder != "platform":
        return False  # the toolkit's part is reached through the platform's interfaces
    if folder == "platform":
        if top != "platform":
            return False
        room, wanted = platform_room(source), platform_room(target)
        return wanted == room or wanted in PLATFORM_ROOMS[room]
    if folder in FLOOR:
        return top in FLOOR or top == "platform"
    if folder in SUBSYSTEMS:
        return top in FLOOR | SUBSYSTEMS or top == "platform"
    return top == folder or top in SOURCE_FOLDERS - {"runtime", "tools"}


def violations():
    found = set()
    for folder in sorted(SOURCE_FOLDERS):
        for root, _dirs, names in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                rel = os.path.relpath(path, ROOT)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for kind, target in INCLUDE.findall(text):
                    if kind == '"':
                        if not allowed(folder, target, rel):
                            found.add("%s -> %s" % (rel, target))
                    elif QT.match(target):
                        if not rel.startswith("platform/qt/"):
                            found.add("%s -> <%s> (the toolkit outside platform/qt)" % (rel, target))
                    elif not STANDARD.match(target) and not HEADER_LIBRARIES.match(target) and folder != "platform":
                        found.add("%s -> <%s> (the host outside platform)" % (rel, target))
    return found


def main():
    found = violations()
    if "--write" in sys.argv:
        with open(KNOWN, "w", encoding="utf-8") as f:
            f.write("# Includes that run against the layers, being taken apart: this list only shrinks.\n")
            f.writelines(line + "\n" for line in sorted(found))
        print("%d known violations written to %s" % (len(found), KNOWN))
        return 0
    with open(KNOWN, encoding="utf-8") as f:
        known = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    new, gone = sorted(found - known), sorted(known - found)
    for line in new:
        print("include against the layers: " + line)
    for line in gone:
        print("no longer in the tree, take it off %s: %s" % (os.path.basename(KNOWN), line))
    by_kind = {}
    for line in found:
        source = line.split(" -> ")[0].split("/")[0]
        by_kind[source] = by_kind.get(source, 0) + 1
    print("includes against the layers: %d known (%s), %d new, %d gone from the list"
          % (len(found & known), ", ".join("%s %d" % kv for kv in sorted(by_kind.items())), len(new), len(gone)))
    return 1 if new or gone else 0


if __name__ == "__main__":
    sys.exit(main())
