"""Host signals end a run through the same shutdown as every other end: SIGINT,
SIGTERM and SIGHUP, while the program appends to a table or while it waits. Afterwards
an independent reader (dbfread) gets every record the table's header counts, the
table ends with its end marker, the text file written with the file commands is
complete, the exit code is 255 and the log's only event is the exit event. What other
programs see of a table while a run appends to it: its header counts every record
written (each append is one write, the count goes through a shared mapping of the
header page), also after SIGKILL."""
import json
import os
import signal
import struct
import subprocess
import time

import dbf
import dbfread

from harness import MORVEN_TOOL, MORVRUN, MorvenTestCase, main
from test_dbase_index import index_entries

STRUCTURE = b"NR;N;10;0\r\nNAME;C;20;\r\n"
DEADLINE = 30          # seconds for any one thing to happen; the cases take far less
ENDLESS = 2000000000   # records: more than any run gets to
LONG_WAIT = "wait 600000\n"


def listing(records, then, indexed=False, logged=True, mode=2):
    """Appends records numbered from 1 to table t, writing each number to log.txt too
    (not logged: only the last, after the loop); then the statements `then` and a last
    line in log.txt that only a run going on after them writes. mode: the file open
    mode the table is opened with."""
    return "\n".join([
        "DECLARE N&, I&, S$", "FILEMODE %d" % mode,
        'ASSIGN #2,"log.txt"', "REWRITE #2",
        'MAKETABLE "t">"s.txt"', 'LET N& = @DBOPEN(#1,"t")',
    ] + (['MAKEINDEX "NAME">"kname"'] if indexed else []) + [
        "WHILE @LT(I&,%d)" % records,
        "LET I& = @ADD(I&,1)", 'LET S$ = "Satz ";I&',
        'EVAL @DBPUT("NR",I&)', 'EVAL @DBPUT("NAME",S$)', "EVAL @DBAPPEND()",
    ] + (["PRINT #2,I&", "WEND"] if logged else ["WEND", "PRINT #2,I&"]) + list(then) + ['PRINT #2,"weiter"', ""])


def text_lines(n):
    """What log.txt holds after n numbers."""
    return b"".join(b"%d\r\n" % i for i in range(1, n + 1))


# A modal box that waits for a person: a display is named, so the run is not headless,
# but Qt draws offscreen, so nobody can ever answer it.
MODAL = {"MORVEN_HEADLESS": None, "DISPLAY": ":4711", "QT_QPA_PLATFORM": "offscreen"}

CASES = [
    # name, records, statements after the loop, input script, environment changes,
    # signals ignored at start, signals sent (each once the run has gone on), stuck
    ("SIGTERM while appending", ENDLESS, [], None, {}, [], [signal.SIGTERM], False),
    ("SIGINT while appending", ENDLESS, [], None, {}, [], [signal.SIGINT], False),
    ("SIGHUP while appending", ENDLESS, [], None, {}, [], [signal.SIGHUP], False),
    ("SIGTERM in a key wait resting in the event loop", 40, ["WAITKEY"], LONG_WAIT, {}, [],
     [signal.SIGTERM], False),
    ("SIGINT while a box's scripted wait sleeps", 40, ['EVAL @MSGBOX("Weiter?","Frage",0)'], LONG_WAIT, {}, [],
     [signal.SIGINT], False),
    ("SIGHUP in a modal box's own loop", 40, ['EVAL @MSGBOX("Weiter?","Frage",0)'], None, MODAL, [],
     [signal.SIGHUP], False),
    ("SIGHUP ignored at start (nohup) stays ignored; SIGTERM ends", ENDLESS, [], None, {}, [signal.SIGHUP],
     [signal.SIGHUP, signal.SIGTERM], False),
    ("stuck: a second SIGINT or SIGTERM before a safe point ends at once", ENDLESS, [], None, {}, [],
     [signal.SIGINT, signal.SIGTERM], True),
]


def process_stat(pid):
    """(state letter, CPU ticks used) of the process."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return fields[0], int(fields[11]) + int(fields[12])


class Signals(MorvenTestCase):
    def poll(self, proc, what, condition):
        until = time.monotonic() + DEADLINE
        while not condition():
            self.assertIsNone(proc.poll(), "the run ended before " + what)
            self.assertLess(time.monotonic(), until, "timed out waiting until " + what)
            time.sleep(0.02)

    def size(self, name):
        return os.path.getsize(self.path(name)) if os.path.exists(self.path(name)) else 0

    def wait_until_appended(self, proc):
        """Until the table has grown by several blocks of records since last time."""
        start = self.size("t.DBF")
        self.poll(proc, "records are appended", lambda: self.size("t.DBF") > start + 16384)

    def wait_until_blocked(self, proc, records, logged=True):
        """Until every line is written and the process sleeps without using CPU time."""
        lines = text_lines(records) if logged else b"%d\r\n" % records
        self.poll(proc, "the program writes its lines", lambda: self.size("log.txt") >= len(lines))
        previous = [None]

        def idle():
            state, ticks = process_stat(proc.pid)
            was, previous[0] = previous[0], ticks
            return state == "S" and was == ticks
        self.poll(proc, "the program waits", idle)

    def start(self, records, then, script, env, ignored, indexed=False, logged=True, mode=2):
        self.write("s.txt", STRUCTURE)
        program = self.assemble(listing(records, then, indexed, logged, mode))
        full_env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        full_env.update({"MORVEN_HEADLESS": "1", "MORVEN_LOG": self.path("events.jsonl")})
        if script is not None:
            full_env["MORVEN_INPUT"] = self.write("script.txt", script)
        for key, value in env.items():
            if value is None:
                full_env.pop(key, None)
            else:
                full_env[key] = value

        def dispositions():
            # As an interactive shell starts a program, whatever this test inherited.
            for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                signal.signal(s, signal.SIG_IGN if s in ignored else signal.SIG_DFL)
        stderr = open(self.path("stderr.txt"), "wb")
        self.addCleanup(stderr.close)
        proc = subprocess.Popen([MORVRUN, program], cwd=self.dir, env=full_env, stdout=subprocess.DEVNULL,
                                stderr=stderr, preexec_fn=dispositions)
        return proc

    def events(self):
        if not os.path.exists(self.path("events.jsonl")):
            return []
        with open(self.path("events.jsonl"), encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]

    def check_table(self):
        """Every record the header counts, in order, and the end marker after them."""
        table = dbfread.DBF(self.path("t.DBF"), encoding="cp1252")
        records = list(table)
        count = table.header.numrecords
        self.assertEqual(len(records), count)
        self.assertEqual([(r["NR"], r["NAME"]) for r in records], [(i, "Satz %d" % i) for i in range(1, count + 1)])
        with open(self.path("t.DBF"), "rb") as f:
            data = f.read()
        header_length, record_length = struct.unpack("<HH", data[8:12])
        self.assertEqual(len(data), header_length + count * record_length + 1)
        self.assertEqual(data[-1:], b"\x1a")
        return count

    def wait_until_ready(self, proc, records):
        if records == ENDLESS:
            self.wait_until_appended(proc)
        else:
            self.wait_until_blocked(proc, records)

    def ended_by(self, proc, act):
        """Runs act, which is to end the run, and checks that it ended with code 255; a
        run that does not end is killed."""
        try:
            act()
            code = proc.wait(timeout=DEADLINE)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        with open(self.path("stderr.txt"), "rb") as f:
            self.assertEqual(code, 255, f.read())

    def run_case(self, records, then, script, env, ignored, signals, stuck):
        proc = self.start(records, then, script, env, ignored)

        def send():
            if stuck:
                # Stopped, the process cannot come to a safe point; both signals wait
                # for it to go on and arrive one right after the other.
                self.wait_until_ready(proc, records)
                proc.send_signal(signal.SIGSTOP)
                self.poll(proc, "it stops", lambda: process_stat(proc.pid)[0] == "T")
                for s in signals:
                    proc.send_signal(s)
                proc.send_signal(signal.SIGCONT)
            else:
                for s in signals:
                    self.wait_until_ready(proc, records)
                    proc.send_signal(s)
        self.ended_by(proc, send)
        if stuck:
            # Ended inside the handler, without the shutdown: no exit event either.
            self.assertEqual(self.events(), [])
            return
        self.assertEqual(self.events(), [{"event": "exit", "code": 255}])
        count = self.check_table()
        with open(self.path("log.txt"), "rb") as f:
            text = f.read()
        if records == ENDLESS:
            self.assertGreater(count, 100)
            # The signal may be taken between the append and the line.
            self.assertIn(text, (text_lines(count), text_lines(count - 1)))
        else:
            self.assertEqual((count, text), (records, text_lines(records)))

    def check(self, *args):
        return subprocess.run([MORVEN_TOOL, "check"] + list(args), cwd=self.dir, capture_output=True, text=True)

    def test_a_killed_run_leaves_a_table_that_matches_its_header(self):
        # SIGKILL gives no chance to close: the end marker written with every record and
        # the header's count written right after it keep the table readable. A kill
        # between those two writes leaves the one record past the count.
        proc = self.start(ENDLESS, [], None, {}, [], indexed=True)
        try:
            for _ in range(8):
                self.wait_until_appended(proc)
            proc.kill()
            proc.wait(timeout=DEADLINE)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        table = dbfread.DBF(self.path("t.DBF"), encoding="cp1252")
        count = table.header.numrecords
        self.assertGreater(count, 1000)
        read = [(r["NR"], r["NAME"]) for r in table]   # dbfread reads up to the end marker
        self.assertIn(len(read), (count, count + 1))
        self.assertEqual(read, [(i, "Satz %d" % i) for i in range(1, len(read) + 1)])
        peer = dbf.Table(self.path("t.DBF"))
        with peer.open(dbf.READ_ONLY):
            self.assertEqual([int(r.nr) for r in peer], list(range(1, count + 1)))
        repaired = self.check("--repair", "t.DBF", "kname.NDX")
        self.assertEqual(repaired.returncode, 0, repaired.stdout + repaired.stderr)
        after = self.check("t.DBF", "kname.NDX")
        self.assertEqual(after.returncode, 0, after.stdout)
        self.assertEqual(after.stdout.count("sound"), 2, after.stdout)
        table = dbfread.DBF(self.path("t.DBF"), encoding="cp1252")
        total = table.header.numrecords
        self.assertGreaterEqual(total, count)
        self.assertEqual([(r["NR"], r["NAME"]) for r in table], [(i, "Satz %d" % i) for i in range(1, total + 1)])
        entries = index_entries(self.path("kname.NDX"))
        self.assertEqual(sorted(r for _, r in entries), list(range(1, total + 1)))
        self.assertEqual([k for k, _ in entries], sorted("Satz %d" % r for _, r in entries))

    def test_an_append_is_one_write_and_the_header_counts_it_at_once(self):
        # Two runs that differ only in how many records they append, each waiting at the
        # end with the table open: the difference in write calls is one per record for
        # the table's only writer (a mode that denies others writing), two where others
        # may write too (the count goes out with each record, under the update lock), and
        # another reader finds the header counting every record and the end marker.
        base = self.dir
        for mode, per_record in ((18, 1), (66, 2)):
            writes = {}
            for records in (300, 1300):
                self.dir = os.path.join(base, "mode%d-run%d" % (mode, records))
                os.mkdir(self.dir)
                proc = self.start(records, ["WAITKEY"], LONG_WAIT, {}, [], logged=False, mode=mode)

                def look_then_end():
                    self.wait_until_blocked(proc, records, logged=False)
                    with open("/proc/%d/io" % proc.pid) as f:
                        io = dict(line.split(": ") for line in f.read().splitlines())
                    writes[records] = int(io["syscw"])
                    self.assertEqual(self.check_table(), records)
                    proc.send_signal(signal.SIGTERM)
                self.ended_by(proc, look_then_end)
                self.assertEqual(self.events(), [{"event": "exit", "code": 255}])
            self.assertEqual(writes[1300] - writes[300], 1000 * per_record, "mode %d" % mode)

    def test_signals_end_the_run_through_the_shutdown(self):
        base = self.dir
        for number, (name, *case) in enumerate(CASES):
            with self.subTest(name):
                self.dir = os.path.join(base, "case%d" % number)
                os.mkdir(self.dir)
                self.run_case(*case)


if __name__ == "__main__":
    main()
