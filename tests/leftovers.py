#!/usr/bin/env python3
"""Runs a command (the suite) and fails when any process it started outlives it.

    tests/leftovers.py COMMAND [ARGUMENT...]

The script makes itself a child subreaper (prctl PR_SET_CHILD_SUBREAPER): every process
the command starts that loses its parent — a server a test started and forgot, a
daemon that forked itself away (tmux, Xvfb, cupsd, postgres) — becomes this script's
child instead of init's, however it was started. When the command has ended, such
processes get a short grace to end on their own (a server told to stop may still be
on its way out); those still running then are listed with their command lines,
stopped (SIGTERM, then SIGKILL), and the script exits 1. Otherwise it exits with the
command's status and prints nothing, so the command's last line (CTest's summary)
stays the last.
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
GRACE_SECONDS = 5


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def reap_zombies():
    while True:
        try:
            pid, _status = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def children():
    """{pid: command line} of this process's living children."""
    me = str(os.getpid())
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
            # the fields after the command name, which may hold blanks and parentheses
            fields = stat[stat.rindex(")") + 2:].split()
            if fields[1] != me or fields[0] == "Z":
                continue
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except (OSError, ValueError, IndexError):
            continue
        found[int(entry)] = command or stat[stat.index("(") + 1:stat.rindex(")")]
    return found


def wait_for_leftovers():
    deadline = time.monotonic() + GRACE_SECONDS
    while True:
        reap_zombies()
        left = children()
        if not left or time.monotonic() >= deadline:
            return left
        time.sleep(0.2)


def stop(pids):
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and children():
            reap_zombies()
            time.sleep(0.1)
        if not children():
            break
    reap_zombies()


def main(argv):
    if not argv:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    become_subreaper()
    status = subprocess.call(argv)
    left = wait_for_leftovers()
    if not left:
        return status
    print("\n%d %s started by the suite outlived it (stopped now):"
          % (len(left), "process" if len(left) == 1 else "processes"), flush=True)
    for pid, command in sorted(left.items()):
        print("  %d %s" % (pid, command[:300]), flush=True)
    stop(list(left))
    print("the suite left processes behind (see above); CTest's summary is above them", flush=True)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
