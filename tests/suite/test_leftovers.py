#!/usr/bin/env python3
"""The suite's own guard against processes that outlive it (tests/leftovers.py): a
server that a test forgot, however it was detached, is found, named and stopped, and
fails the run; a clean run keeps its command's exit code and prints nothing."""
import os
import subprocess
import sys
import tempfile
import time
import unittest

LEFTOVERS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "leftovers.py")


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(") ", 1)[1][0] != "Z"
    except (FileNotFoundError, IndexError):
        return False


class Leftovers(unittest.TestCase):
    def guard(self, script):
        return subprocess.run([sys.executable, LEFTOVERS, "bash", "-c", script], capture_output=True, text=True,
                              timeout=60)

    def test_a_clean_run_keeps_its_exit_code_and_says_nothing(self):
        for code in (0, 4):
            with self.subTest(code=code):
                proc = self.guard("sleep 0.2 & wait; echo summary; exit %d" % code)
                self.assertEqual((proc.returncode, proc.stdout), (code, "summary\n"))

    def test_detached_processes_are_named_stopped_and_fail_the_run(self):
        cases = [
            ("a child left running", "sleep 300 & echo $! > {pids}"),
            ("a daemon in a session of its own", "setsid sleep 301 & echo $! > {pids}"),
            ("one that ignores SIGTERM", "(trap '' TERM; exec sleep 302) & echo $! > {pids}"),
        ]
        for what, script in cases:
            with self.subTest(what), tempfile.NamedTemporaryFile("r") as pids:
                proc = self.guard(script.format(pids=pids.name) + "; sleep 0.3")
                pid = int(pids.read().strip())
                self.assertEqual(proc.returncode, 1, proc.stdout)
                self.assertIn("1 process started by the suite outlived it", proc.stdout)
                self.assertIn("%d sleep 30" % pid, proc.stdout)
                deadline = time.monotonic() + 10
                while alive(pid) and time.monotonic() < deadline:
                    time.sleep(0.1)
                self.assertFalse(alive(pid), "the leftover still runs")


if __name__ == "__main__":
    unittest.main()
