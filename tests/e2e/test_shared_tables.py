"""Several runtimes on one data set, as an office uses it: Windows' share modes between
opens (in one runtime and between runtimes), appends, memos and index entries that
several runtimes make at once without loss, and readers that open a table while
another runtime appends to it."""
import os
import signal
import struct
import subprocess
import time

from harness import MORVEN_TOOL, main
from interp import show
from test_dbase import TableCase, dbf_bytes, read_dbf
from test_dbase_index import index_entries
from test_dbase_memo import memo_at

# Windows' rule: a second open succeeds when its access is within the sharing of every
# open already there, and their access within its sharing. Access: 0 read, 1 write,
# 2 both; the sharing bits name what the others may do.
ACCESS = {0: {"r"}, 1: {"w"}, 2: {"r", "w"}}
SHARING = {0x00: {"r", "w"}, 0x10: set(), 0x20: {"r"}, 0x30: {"w"}, 0x40: {"r", "w"}}


def windows_allows(first, second):
    (a1, s1), (a2, s2) = first, second
    return ACCESS[a2] <= SHARING[s1] and ACCESS[a1] <= SHARING[s2]


MODES = [(a, s) for s in sorted(SHARING) for a in sorted(ACCESS)]

NOTES = [("NAME", "C", 12, 0), ("NOTIZ", "M", 10, 0)]
EMPTY_DBT = struct.pack("<I", 1) + b"\0" * 508 + b"\x1a"


class ShareModes(TableCase):
    def test_every_pair_of_opens_in_one_runtime_as_windows_decides(self):
        # Both opens in one runtime: the second is refused with 32 exactly where Windows
        # refuses it, and a refused open (which would otherwise create the file anew)
        # empties nothing.
        self.write("s.bin", b"precious")
        lines = ['ASSIGN #1,"s.bin"', 'ASSIGN #2,"s.bin"']
        for first in MODES:
            for second in MODES:
                lines += ["FILEMODE %d" % sum(first), "BINOPEN #1", "FILEMODE %d" % sum(second), "BINOPEN #2",
                          show("%{IORESULT}"), "BINCLOSE #2", "BINCLOSE #1", "LET SHOW$ = %{IORESULT}"]
        values = self.values(lines)
        expected = ["0" if windows_allows(f, s) else "32" for f in MODES for s in MODES]
        wrong = [(hex(sum(f)), hex(sum(s)), got) for (f, s), got, want in
                 zip([(f, s) for f in MODES for s in MODES], values, expected) if got != want]
        self.assertEqual(wrong, [])
        with open(self.path("s.bin"), "rb") as f:
            self.assertEqual(f.read(), b"precious")

    def hold(self, mode, name="held"):
        """A runtime that opens s.bin with the mode and keeps it open until killed."""
        ready = self.path(name + ".ready")
        listing = "\n".join(['FILEMODE %d' % mode, 'ASSIGN #1,"s.bin"', "BINOPEN #1",
                             'ASSIGN #2,"%s.ready"' % name, "REWRITE #2", "PRINT #2,%{IORESULT}", "CLOSE #2",
                             "WHILE 1", "WEND", ""])
        proc = self.start_program(self.assemble(listing, name + ".mvc"), name=name)
        deadline = time.monotonic() + 20
        while not (os.path.exists(ready) and os.path.getsize(ready) > 0):
            self.assertIsNone(proc.poll(), "the holding runtime ended early")
            self.assertLess(time.monotonic(), deadline, "the holding runtime never opened the file")
            time.sleep(0.02)
        with open(ready) as f:
            self.assertEqual(f.read().strip(), "0")
        return proc

    def test_opens_in_other_runtimes_and_a_killed_runtime_lets_go(self):
        self.write("s.bin", b"precious")
        cases = [((2, 0x20), (2, 0x40), "32"), ((2, 0x40), (2, 0x20), "32"), ((2, 0x30), (2, 0x30), "32"),
                 ((0, 0x20), (0, 0x20), "0"), ((1, 0x30), (1, 0x30), "0"), ((2, 0x00), (2, 0x40), "0")]
        for first, second, want in cases:
            with self.subTest(first=hex(sum(first)), second=hex(sum(second))):
                holder = self.hold(sum(first))
                try:
                    got = self.values(["FILEMODE %d" % sum(second), 'ASSIGN #1,"s.bin"', "BINOPEN #1",
                                       show("%{IORESULT}")])
                    self.assertEqual(got, [want])
                finally:
                    holder.send_signal(signal.SIGKILL)
                    holder.wait()
                # Its locks went with it: an exclusive open succeeds at once.
                self.assertEqual(self.values(["FILEMODE 18", 'ASSIGN #1,"s.bin"', "BINOPEN #1",
                                              show("%{IORESULT}")]), ["0"])
        with open(self.path("s.bin"), "rb") as f:
            self.assertEqual(f.read(), b"precious")

    def test_a_table_opened_denying_reading_refuses_every_other_open(self):
        # Opening a table reads it: with "others may write only" no second open gets in.
        self.table()
        holder_listing = "\n".join(["DECLARE N&", "FILEMODE 50", 'LET N& = @DBOPEN(#1,"t")',
                                    'ASSIGN #2,"t.ready"', "REWRITE #2", "PRINT #2,N&", "CLOSE #2",
                                    "WHILE 1", "WEND", ""])
        holder = self.start_program(self.assemble(holder_listing, "holder.mvc"), name="holder")
        ready = self.path("t.ready")
        deadline = time.monotonic() + 20
        while not (os.path.exists(ready) and os.path.getsize(ready) > 0):
            self.assertIsNone(holder.poll())
            self.assertLess(time.monotonic(), deadline)
            time.sleep(0.02)
        try:
            result = self.run_body(["DECLARE N&", "FILEMODE 50", 'LET N& = @DBOPEN(#1,"t")', show("N&")])
        finally:
            holder.send_signal(signal.SIGKILL)
            holder.wait()
        self.assertEqual(self.shown(result), [])
        self.assertIn("dB-Fehler: 32 : t.DBF (Reset)", [b["caption"] for b in result.boxes])


def appender(writer, count, mode):
    """A runtime that appends `count` records named Wn-k, each with a memo, to the
    shared table with its index attached."""
    return "\n".join([
        "DECLARE N&, K%, NAME$",
        "FILEMODE %d" % mode,
        'LET N& = @DBOPEN(#1,"shared")',
        'EVAL @DBINDEX("kname")',
        "LET K% = 0",
        "WHILE @LT(K%%,%d)" % count,
        "INC K%",
        'LET NAME$ = @CONCAT("W%d-",K%%)' % writer,
        'EVAL @DBPUT("NAME",NAME$)',
        "LISTCLEAR",
        'LISTADD @CONCAT("Notiz ",NAME$)',
        'EVAL @MEMOWRITE("NOTIZ")',
        "EVAL @DBAPPEND()",
        "WEND",
        "LET N& = @DBCLOSE(#1)",
        "END", ""])


class SharedWriters(TableCase):
    WRITERS, EACH = 4, 250

    def make_shared_table(self):
        self.table("SHARED.DBF", fields=NOTES, records=[], version=0x83)
        self.write("SHARED.DBT", EMPTY_DBT)
        self.values(["DECLARE N&", 'LET N& = @DBOPEN(#1,"shared")', 'MAKEINDEX "NAME">"kname"',
                     "LET N& = @DBCLOSE(#1)"])

    def run_writers(self, mode):
        programs = [self.assemble(appender(w, self.EACH, mode), "w%d.mvc" % w) for w in range(1, self.WRITERS + 1)]
        procs = [self.start_program(p, name="w%d" % w) for w, p in enumerate(programs, 1)]
        results = [self.finish(p) for p in procs]
        for result in results:
            self.assertExit(result, 0)
            self.assertEqual(result.boxes, [])

    def test_writers_that_share_a_table_lose_nothing(self):
        for mode, sharing in ((66, "others may read and write"), (2, "compatibility")):
            with self.subTest(sharing=sharing):
                self.make_shared_table()
                self.run_writers(mode)
                expected = sorted("W%d-%d" % (w, k) for w in range(1, self.WRITERS + 1)
                                  for k in range(1, self.EACH + 1))
                info, records = read_dbf(self.path("SHARED.DBF"))
                self.assertEqual(info["count"], len(expected))
                self.assertEqual(info["size"], info["header_length"] + info["count"] * info["record_length"] + 1)
                self.assertEqual(info["end"], b"\x1a")
                self.assertEqual(sorted(r[1].strip() for r in records), expected)
                # Every record has its own memo, in blocks no other memo uses.
                with open(self.path("SHARED.DBT"), "rb") as f:
                    dbt = f.read()
                blocks = [int(r[2]) for r in records]
                self.assertEqual(len(set(blocks)), len(blocks))
                for record, block in zip(records, blocks):
                    text, _ = memo_at(dbt, block)
                    self.assertEqual(text, b"Notiz " + record[1].strip().encode() + b"\r\n")
                self.assertEqual(struct.unpack("<I", dbt[:4])[0], len(dbt) // 512)
                # The index holds every record once, in key order.
                entries = index_entries(self.path("kname.NDX"))
                self.assertEqual([k for k, _ in entries], sorted(k for k, _ in entries))
                self.assertEqual(sorted(r for _, r in entries), list(range(1, len(expected) + 1)))
                self.assertEqual(sorted(k for k, _ in entries), expected)
                check = subprocess.run([MORVEN_TOOL, "check", "SHARED.DBF", "kname.NDX"], cwd=self.dir,
                                       capture_output=True, text=True)
                self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def test_seeks_find_what_other_runtimes_entered(self):
        self.make_shared_table()
        self.run_writers(66)
        keys = ["W1-1", "W2-%d" % self.EACH, "W3-17", "W4-200"]
        lines = ["DECLARE N&", "FILEMODE 66", 'LET N& = @DBOPEN(#1,"shared")', 'EVAL @DBINDEX("kname")']
        for key in keys:
            lines += ['LET N& = @DBSEEK("%s",1)' % key, show('@TRIM(@DBFIELD("NAME"))')]
        self.assertEqual(self.values(lines), keys)

    def test_readers_open_the_table_while_another_runtime_appends(self):
        # Readers open, count and close in a loop for as long as the writer appends: none
        # meets a count beyond the file, and every reader's counts only grow.
        total = 60000
        self.table("GROW.DBF", fields=[("NAME", "C", 30, 0)], records=[])
        writer = "\n".join([
            "DECLARE N&, I%, K%", "FILEMODE 66", 'LET N& = @DBOPEN(#1,"grow")', "LET I% = 0",
            "WHILE @LT(I%%,%d)" % (total // 1000), "INC I%", "LET K% = 0",
            "WHILE @LT(K%,1000)", "INC K%", 'EVAL @DBPUT("NAME",K%)', "EVAL @DBAPPEND()", "WEND", "WEND",
            "LET N& = @DBCLOSE(#1)", "END", ""])
        reader = "\n".join([
            "DECLARE N&, L&, F%, SHOW$", "FILEMODE 64",
            "WHILE @LT(L&,%d)" % total,
            'LET N& = @DBOPEN(#1,"grow")', "IFBLOCK @LT(N&,L&)", "LET F% = 1", "ENDIF", "LET L& = N&",
            "LET N& = @DBCLOSE(#1)", "WEND",
            "LET SHOW$ = F%", 'EVAL @MSGBOX(SHOW$,"show",0)', "END", ""])
        procs = [self.start_program(self.assemble(writer, "writer.mvc"), name="writer")]
        procs += [self.start_program(self.assemble(reader, "r%d.mvc" % i), name="r%d" % i) for i in range(4)]
        results = [self.finish(p) for p in procs]
        for result in results:
            self.assertExit(result, 0)
        self.assertEqual(results[0].boxes, [])
        for result in results[1:]:
            self.assertEqual([(b["caption"], b["text"]) for b in result.boxes], [("show", "0")])
        info, _ = read_dbf(self.path("GROW.DBF"))
        self.assertEqual(info["count"], total)


if __name__ == "__main__":
    main()
