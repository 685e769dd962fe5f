"""The trace channels (MORVEN_TRACE, MORVEN_TRACE_FILE): the exact lines a small
program writes on each channel, the channels' names and their errors, and nothing
written when no channel is on. The line profile (MORVEN_PROFILE): its counts per line
and procedure, read by callgrind_annotate, at every way a run ends."""
import os
import re
import subprocess

from harness import MORVRUN, main
from interp import ListingTestCase, show
from odbc_env import odbc_environment
from test_dbase import PEOPLE, PEOPLE_ROWS, dbf_bytes

PROGRAM = """DECLARE I&, S$, A%[3], F!, K%
LET I& = 0
LET F! = 2.5
WHILE @LT(I&,2)
CALL <work>I&,"Kunde",F!
LET A%[I&] = @MUL(I&,10)
INC K%
LET I& = @ADD(I&,1)
WEND
GOSUB "sub"
LET S$ = "\u00e4";Y&
END
REM sub: here
RETURN
work:
PROC
PARAMS X&, N$, G!
ENDPROC
"""


def body(lines):
    """A listing of lines."""
    return "\n".join(lines) + "\n"


def traced(result):
    """The trace lines of a run's standard error."""
    return [line for line in result.stderr.decode("utf-8").splitlines() if line.startswith("trace:")]


class Channels(ListingTestCase):
    def test_lines_calls_vars_and_errors_name_each_event_and_its_line(self):
        result = self.run_listing(PROGRAM, env={"MORVEN_TRACE": "calls, vars,errors"})
        self.assertExit(result, 0)
        self.assertEqual(traced(result), [
            "trace:vars:2: I& = 0",
            "trace:vars:3: F! = 2.5",
            "trace:calls:5: call L15 (0, \"Kunde\", 2.5)",
            "trace:vars:16: X& = 0 (parameter)",
            "trace:vars:16: N$ = \"Kunde\" (parameter)",
            "trace:vars:16: G! = 2.5 (parameter)",
            "trace:calls:17: return to line 6",
            "trace:vars:6: A%[I&] = 0",
            "trace:vars:7: K% = 1",
            "trace:vars:8: I& = 1",
            "trace:calls:5: call L15 (1, \"Kunde\", 2.5)",
            "trace:vars:16: X& = 1 (parameter)",
            "trace:vars:16: N$ = \"Kunde\" (parameter)",
            "trace:vars:16: G! = 2.5 (parameter)",
            "trace:calls:17: return to line 6",
            "trace:vars:6: A%[I&] = 10",
            "trace:vars:7: K% = 2",
            "trace:vars:8: I& = 2",
            "trace:calls:10: gosub \"SUB:\" to line 14",
            "trace:calls:14: return to line 11",
            "trace:errors:11: warning 215: Variable nicht declariert: Y&",
            "trace:vars:11: S$ = \"\u00e4Y&\"",
        ])

    def test_lines_are_the_statements_as_the_listing_writes_them(self):
        listing = "DECLARE I&\nLET I& = 0\nWHILE @LT(I&,2)\nLET I& = @ADD(I&,1)\nWEND\n"
        result = self.run_listing(listing, env={"MORVEN_TRACE": "lines"})
        self.assertExit(result, 0)
        loop = ["trace:lines:3: WHILE @LT(I&,2)", "trace:lines:4: LET I& = @ADD(I&,1)", "trace:lines:5: WEND"]
        self.assertEqual(traced(result), ["trace:lines:1: DECLARE I&", "trace:lines:2: LET I& = 0"] + loop * 2 +
                         ["trace:lines:3: WHILE @LT(I&,2)"])

    def test_a_user_defined_function_shows_its_arguments_and_result(self):
        listing = "DECLARE R&\nLET R& = @FN22<twice>(21)\nEND\ntwice:\nDEFFN     1)@MUL(@PARL(1),2)\n"
        result = self.run_listing(listing, env={"MORVEN_TRACE": "calls"})
        self.assertExit(result, 0)
        self.assertEqual(traced(result), ["trace:calls:2: function L4 (21) = 42"])

    def test_tables_drawing_sounds_and_processes(self):
        self.write("T.DBF", dbf_bytes(PEOPLE, PEOPLE_ROWS))
        lines = ['LET N& = @DBOPEN(#1,"t")', "EVAL @DBGO(2)", 'EVAL @DBPUT("NAME","Neu")', "EVAL @DBAPPEND()",
                 'EVAL @DBSEEK("x")', "EVAL @DBCLOSE(#1)",
                 "PLACEWINDOW 0,0-400,300", "PEN 0,2,31", "LINE 10,20-30,40", 'TEXTOUT 5,6,"Gr\u00fc\u00dfe"',
                 "TONE 440,1000", 'EXEC "true"']
        result = self.run_listing(body(["DECLARE N&"] + lines), env={"MORVEN_TRACE": "dbase,gdi,sound,process",
                                                                      "MORVEN_AUDIO": "none"})
        self.assertExit(result, 0)
        events = traced(result)
        records = len(PEOPLE_ROWS)
        self.assertEqual(events[:6], [
            "trace:dbase:2: open #1 \"t\": record 1 of %d" % records,
            "trace:dbase:3: go #1: record 2 of %d" % records,
            "trace:dbase:4: put #1 NAME = \"Neu\": record 2 of %d" % records,
            "trace:dbase:5: append #1: record %d of %d" % (records + 1, records + 1),
            "trace:dbase:6: seek #1 \"x\" not found: record %d of %d" % (records + 1, records + 1),
            "trace:dbase:7: close #1: %d records" % (records + 1),
        ])
        self.assertIn("trace:gdi:10: line 10, 20, 30, 40", events)
        self.assertIn("trace:gdi:11: text 5, 6, \"Gr\u00fc\u00dfe\"", events)
        self.assertTrue(any(e.startswith("trace:gdi:9: pen 0, 2, ") for e in events), events)
        self.assertTrue(any(e.startswith("trace:sound:12: tone 440 Hz, ") for e in events), events)
        self.assertIn("trace:process:13: start \"true\"", events)

    def test_sql_statements_with_their_outcome_and_no_password(self):
        env = odbc_environment(self.path("odbc"))
        env["MORVEN_TRACE"] = "sql"
        connection = "Driver=SQLite3;Database=%s;PWD=geheim" % self.path("daten.db")
        result = self.run_listing(body(["DECLARE C%", 'LET C% = @SQLCONNECT("' + connection + '")',
                                        'SQLEXEC "CREATE TABLE t(a)",2', 'SQLEXEC "INSERT INTO t VALUES(1)",2',
                                        'SQLEXEC "SELECT a FROM t",2', "SQLDISCONNECT"]), env=env)
        self.assertExit(result, 0)
        events = traced(result)
        self.assertEqual(events[0], "trace:sql:2: connect \"Driver=SQLite3;Database=%s;PWD=***\": connected"
                         % self.path("daten.db"))
        self.assertEqual(events[1:], [
            "trace:sql:3: execute \"CREATE TABLE t(a)\": result 0",
            "trace:sql:4: execute \"INSERT INTO t VALUES(1)\": result 1",
            "trace:sql:5: execute \"SELECT a FROM t\": result 1",
            "trace:sql:6: disconnect",
        ])
        self.assertNotIn("geheim", result.stderr.decode("utf-8"))


    def test_messages_the_queue_hands_out(self):
        result = self.run_listing(body(["PLACEWINDOW 0,0-400,300", "DOEVENT"]), script="key 65\n",
                                  env={"MORVEN_TRACE": "messages"})
        self.assertExit(result, 0)
        self.assertRegex(traced(result)[0], r"^trace:messages:2: WM_KEYDOWN window \d+ wParam 0x41 lParam 0x[0-9A-F]+$")


class Setup(ListingTestCase):
    def test_all_channels_to_a_file_and_nothing_when_off(self):
        listing = "DECLARE I&\nLET I& = @ADD(I&,1)\n"
        result = self.run_listing(listing, env={"MORVEN_TRACE": "all", "MORVEN_TRACE_FILE": "trace.txt"})
        self.assertExit(result, 0)
        with open(self.path("trace.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read().splitlines(), ["trace:lines:1: DECLARE I&", "trace:lines:2: LET I& = @ADD(I&,1)",
                                                     "trace:vars:2: I& = 1"])
        self.assertNotIn(b"trace:", result.stderr)
        quiet = self.run_listing(listing, env={"MORVEN_TRACE": ""})
        self.assertEqual(quiet.stderr, b"")

    def test_an_unknown_channel_or_file_that_cannot_be_opened_stops_the_run(self):
        cases = [({"MORVEN_TRACE": "lines,bogus"}, "MORVEN_TRACE names no channel \"bogus\""),
                 ({"MORVEN_TRACE": "lines", "MORVEN_TRACE_FILE": os.path.join("no", "such", "dir", "t")},
                  "cannot open MORVEN_TRACE_FILE")]
        for env, message in cases:
            with self.subTest(message):
                result = self.run_listing("DECLARE I&\n", env=env)
                self.assertEqual(result.code, 3, result)
                self.assertIn(message, result.stderr.decode("utf-8"))

    def test_a_program_the_run_starts_neither_traces_nor_profiles_into_its_files(self):
        # The child would write into the same trace and overwrite the same profile.
        child = self.assemble("DECLARE I&\nLET I& = 5\n", "child.mvc")
        parent = body(["DECLARE R&", 'LET R& = @RUNWAIT("%s %s",0)' % (os.path.abspath(MORVRUN), child), "LET R& = 7"])
        result = self.run_listing(parent, env={"MORVEN_TRACE": "vars", "MORVEN_PROFILE": "p.profile"})
        self.assertExit(result, 0)
        self.assertEqual(traced(result), ["trace:vars:2: R& = 1", "trace:vars:3: R& = 7"])
        counts, _ = profile_lines(self.path("p.profile"))
        self.assertEqual(sorted(counts["main"]), [4, 5, 6])

    def test_a_fatal_error_is_traced_before_its_box(self):
        result = self.run_listing(body(["DECLARE N&", "EVAL @DBSELECT(#9)"]), env={"MORVEN_TRACE": "errors"})
        self.assertExit(result, 0)
        self.assertEqual(traced(result), ["trace:errors:2: error 610: Tabellennummer noch nicht vergeben!"])


def profile_lines(path):
    """The cost lines of a callgrind profile: {procedure: {listing line: (count, time)}}
    and the calls: [(caller, callee, count, calling line, inclusive count)]."""
    lines, calls, procedure, call = {}, [], None, None
    with open(path, encoding="utf-8") as f:
        for text in f.read().splitlines():
            if text.startswith("fn="):
                procedure = text[3:]
                lines.setdefault(procedure, {})
            elif text.startswith("cfn="):
                call = [procedure, text[4:]]
            elif text.startswith("calls="):
                call.append(int(text.split("=")[1].split()[0]))
            elif re.match(r"^\d+ \d+ \d+$", text):
                line, count, time = (int(x) for x in text.split())
                if call is not None:
                    calls.append(tuple(call + [line, count]))
                    call = None
                else:
                    lines[procedure][line] = (count, time)
    return lines, calls


class LineProfile(ListingTestCase):
    LISTING = body(["DECLARE I&", "LET I& = 0", "WHILE @LT(I&,3)", "CALL <work>I&", "LET I& = @ADD(I&,1)", "WEND",
                    "END", "work:", "PROC", "PARAMS X&", "ENDPROC"])

    def annotated(self, profile):
        proc = subprocess.run(["callgrind_annotate", "--auto=yes", profile], capture_output=True, timeout=60,
                              cwd=self.dir)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return proc.stdout.decode("utf-8")

    def test_counts_per_line_and_procedure_with_the_listing_beside(self):
        result = self.run_listing(self.LISTING, env={"MORVEN_PROFILE": "run.profile"})
        self.assertExit(result, 0)
        with open(self.path("run.profile.mva"), encoding="utf-8") as f:
            listing = f.read().splitlines()
        # The listing's lines: 3 of header, then the program (a label line before PROC).
        self.assertEqual(listing[3:6], ["DECLARE I&", "LET I& = 0", "WHILE @LT(I&,3)"])
        self.assertEqual(listing[10:13], ["L8:", "PROC", "  PARAMS X&"])
        lines, calls = profile_lines(self.path("run.profile"))
        counts = {p: {line: c for line, (c, _) in costs.items()} for p, costs in lines.items()}
        self.assertEqual(counts, {"main": {4: 1, 5: 1, 6: 4, 7: 3, 8: 3, 9: 3, 10: 1}, "L8": {13: 3, 14: 3}})
        self.assertEqual(calls, [("main", "L8", 3, 7, 6)])
        report = self.annotated(self.path("run.profile"))
        self.assertIn("run.profile.mva:main", report)
        self.assertRegex(report, r"3 \([ 0-9.]+%\)\s+[0-9,]+ \([ 0-9.]+%\)\s+  PARAMS X&")
        self.assertRegex(report, r"=> run\.profile\.mva:L8 \(3x\)")

    def test_the_profile_is_written_at_every_way_a_run_ends(self):
        cases = [("fatal error", ["EVAL @DBSELECT(#9)"], None, 0),
                 ("the user closes the window", ["PLACEWINDOW 0,0-200,100", "WAITKEY"], "", 255)]
        for name, lines, script, code in cases:
            with self.subTest(name):
                result = self.run_listing(body(["DECLARE I&"] + lines), script=script,
                                          env={"MORVEN_PROFILE": "end.profile"})
                self.assertExit(result, code)
                counts, _ = profile_lines(self.path("end.profile"))
                self.assertEqual(sorted(counts["main"]), list(range(4, 4 + 1 + len(lines))))


if __name__ == "__main__":
    main()
