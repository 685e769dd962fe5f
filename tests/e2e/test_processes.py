"""Starting programs: Windows command lines split into arguments, program names
mapped to host programs, waiting, the results and the `process` log events."""
import os
import signal
import time

from harness import main
from interp import ListingTestCase, show

# A host program that writes its arguments, one per line, to the file $DUMP_OUT
# (with the suffix SUFFIX) after a short pause, so that a caller that does not wait
# finds nothing yet.
DUMP = """#!/bin/sh
sleep 0.2
for a in "$@"; do printf '[%%s]\\n' "$a"; done > "$DUMP_OUT%(suffix)s.tmp"
mv "$DUMP_OUT%(suffix)s.tmp" "$DUMP_OUT%(suffix)s"
"""

Q = '";@CHR(34);"'  # a double quote inside a string built with LET


def kill_if_running(pid):
    """Stops a process a test left running; one that has ended already is fine."""
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class Processes(ListingTestCase):
    def setUp(self):
        super().setUp()
        os.makedirs(self.path("tools"))
        for where, suffix in (("dump", ""), ("tools/dump", ""), ("other", ".other")):
            self.write(where, DUMP % {"suffix": suffix})
            os.chmod(self.path(where), 0o755)
        self.write("plain.txt", "not a program")
        self.out = self.path("args.txt")

    def run_processes(self, lines, env=None):
        full_env = {"DUMP_OUT": self.out, "MORVEN_DRIVE_C": self.dir}
        full_env.update(env or {})
        result = self.run_program(
            [self.assemble("\n".join(["DECLARE SHOW$, C$, N&, L$"] + flatten(lines)) + "\n")], env=full_env)
        self.assertExit(result, 0)
        return result

    def dumped(self, suffix="", timeout=10):
        """The arguments the dump program wrote (waiting for it to write them)."""
        out = self.out + suffix
        deadline = time.monotonic() + timeout
        while not os.path.exists(out) and time.monotonic() < deadline:
            time.sleep(0.02)
        with open(out, encoding="utf-8") as f:
            text = f.read()
        os.remove(out)
        return text.splitlines()

    def test_command_lines_reach_the_program_as_windows_splits_them(self):
        cases = [
            ('LET C$ = "dump one  two"', ["[one]", "[two]"]),
            ('LET C$ = "dump %sa b%s c\\\\d"' % (Q, Q), ["[a b]", "[c\\d]"]),
            ('LET C$ = "dump a\\\\%sb c%s"' % (Q, Q), ['[a"b]', "[c]"]),      # one backslash: a literal quote
            ('LET C$ = "dump a\\\\\\\\%sb c%s"' % (Q, Q), ["[a\\b c]"]),  # two: one, and the quote opens
            ('LET C$ = "dump %sunclosed arg"' % Q, ["[unclosed arg]"]),
            ('LET C$ = "dump %s%s %sx%s%sy%s"' % (Q, Q, Q, Q, Q, Q), ["[]", '[x"y]']),
            ('LET C$ = "C:\\\\TOOLS\\\\DUMP.EXE G\\xFCnther"', ["[G\u00fcnther]"]),
            ('LET C$ = "EDITOR.EXE mapped"', ["[--first]", "[mapped]"]),
        ]
        for line, args in cases:
            with self.subTest(line):
                result = self.run_processes([line, "LET N& = @RUNWAIT(C$,12)", show("N&")],
                                            env={"MORVEN_PROGRAM_EDITOR": self.path("dump") + " --first"})
                self.assertEqual(self.shown(result), ["1"])
                self.assertTrue(os.path.exists(self.out), "the program had not ended when RUNWAIT returned")
                self.assertEqual(self.dumped(), args)

    def test_results_of_programs_that_do_not_start(self):
        result = self.run_processes([
            'LET N& = @RUNWAIT("nosuchprogram.exe a",1)', show("N&"),
            'LET N& = @SHELL("nosuchprogram.exe a",1)', show("N&"),
            'LET N& = @SHELL("C:\\\\NODIR\\\\X.EXE",1)', show("N&"),
            'LET N& = @SHELL("plain.txt",1)', show("N&"),
            'LET N& = @SHELL("",1)', show("N&"),
            'LET N& = @SHELL("   ",1)', show("N&"),
        ])
        self.assertEqual(self.shown(result), ["0", "2", "3", "5", "2", "2"])

    def test_start_without_waiting_and_the_log(self):
        result = self.run_processes([
            'LET N& = @SHELL("dump started",1)', show("N&"),
            'EXEC "nosuchprogram"',
            'CHAIN "other chained"',
            show('"not reached"'),
        ])
        self.assertEqual(self.shown(result), ["33"])
        self.assertEqual(self.dumped(), ["[started]"])
        self.assertEqual(self.dumped(".other"), ["[chained]"])
        self.assertEqual(result.of_kind("process"), [
            {"event": "process", "command": "dump started", "result": 33},
            {"event": "process", "command": "nosuchprogram", "result": None},
            {"event": "process", "command": "other chained", "result": None},
        ])

    def test_the_run_keeps_its_log_and_script_to_itself(self):
        self.write("envdump", '#!/bin/sh\nprintf "[%s]\\n" "${MORVEN_LOG-none}" "${MORVEN_INPUT-none}" '
                   '"${MORVEN_DRIVE_C-none}" > "$DUMP_OUT"\n')
        os.chmod(self.path("envdump"), 0o755)
        result = self.run_processes(['LET N& = @RUNWAIT("envdump",1)'])
        self.assertEqual(self.dumped(), ["[none]", "[none]", "[%s]" % self.dir])
        self.assertEqual(result.events[-1], {"event": "exit", "code": 0})

    def test_the_host_can_end_the_run_while_it_waits_for_a_program(self):
        self.write("long", '#!/bin/sh\necho $$ > "$DUMP_OUT"\nexec sleep 300 </dev/null >/dev/null 2>&1\n')
        os.chmod(self.path("long"), 0o755)
        program = self.assemble('DECLARE N&\nLET N& = @RUNWAIT("long",1)\nEVAL @MSGBOX("not reached","x",0)\n')
        proc = self.start_program([program], env={"DUMP_OUT": self.out})
        child = int(self.dumped()[0])
        self.addCleanup(kill_if_running, child)
        proc.send_signal(signal.SIGTERM)
        result = self.finish(proc)
        self.assertExit(result, 255)
        self.assertEqual(result.boxes, [])
        self.assertEqual(result.of_kind("process"), [{"event": "process", "command": "long", "result": 1}])

    def test_shut_down_and_help_do_nothing_headless(self):
        result = self.run_processes(["EXITWINDOWS 1", "EXITWINDOWS 0", 'WINHELP "x.hlp","*"', show('"on"')])
        self.assertEqual(self.shown(result), ["on"])
        self.assertEqual(result.of_kind("process"), [])


def flatten(lines):
    flat = []
    for line in lines:
        flat.extend(line if isinstance(line, list) else [line])
    return flat


if __name__ == "__main__":
    main()
