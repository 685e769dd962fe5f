"""Damaged files and files from other programs: memo files whose header or memos are
damaged cost bounded work and disk, memos are never shared between records, packing
rebuilds the attached indexes, tables with lower-case field names (as LibreOffice's
biblio.dbf has) are read completely, foreign table formats are named, and
`morven check` finds and repairs what a killed run or another program left."""
import os
import struct
import subprocess

from harness import MORVEN_TOOL, main
from interp import show
from test_dbase import dbf_bytes, read_dbf, value
from test_dbase_index import index_entries
from test_dbase_memo import MEMO_TABLE, MemoCase, dbt_bytes, memo_at

MAX_MEMO_BLOCKS = (32768 * 257 + 1 + 511) // 512   # what the StringList can hold, in blocks


class DamagedMemoFiles(MemoCase):
    def test_a_next_free_block_past_the_end_is_not_followed(self):
        self.memo_table([b"alt\r\n\x1a"])
        dbt = bytearray(self.dbt())
        dbt[:4] = struct.pack("<I", 0x100000)
        self.write("T.DBT", bytes(dbt))
        self.table(fields=MEMO_TABLE, records=[["A", "%10d" % 1], ["B", ""]], version=0x83)
        values, warnings, _ = self.run_table([
            "EVAL @DBGO(2)", "LISTCLEAR", 'LISTADD "neu"', value('@MEMOWRITE("NOTIZ")'),
            show('@DBFIELD("NOTIZ")'), "EVAL @DBWRITE(0)", "EVAL @DBCLOSE(#1)"])
        self.assertEqual((values, warnings), (["1", "         2"], []))
        dbt = self.dbt()
        self.assertEqual(len(dbt), 3 * 512)
        self.assertEqual(dbt[:4], struct.pack("<I", 3))
        self.assertEqual(memo_at(dbt, 2), (b"neu\r\n", 1))

    def test_memos_without_end_are_read_and_packed_only_up_to_the_bound(self):
        # Block 1 starts a memo that never ends: 20 MB of zeros (a sparse file) follow.
        self.memo_table([b"Anfang"])
        with open(self.path("T.DBT"), "r+b") as f:
            f.truncate(40000 * 512)
        self.table(fields=MEMO_TABLE, records=[["A", "%10d" % 1]], version=0x83)
        values, warnings, _ = self.run_table([
            value('@MEMOREAD("NOTIZ")'), value("@DBPACK()"), "EVAL @DBCLOSE(#1)"])
        # Read no further than the StringList's lines: 32768 of 80 zeros fill 5121 blocks.
        self.assertEqual((values, warnings), (["5121", "1"], ["dB-Fehler: 623 : t.DBT"]))
        dbt = self.dbt()
        # The copy ends within the bound and gets the end marker the memo lacked.
        self.assertLessEqual(len(dbt), (MAX_MEMO_BLOCKS + 2) * 512)
        self.assertTrue(dbt.rstrip(b"\0").endswith(b"\x1a"))

    def test_a_memo_of_only_its_end_marker_is_empty(self):
        self.memo_table([b"\x1a"])
        values, warnings, _ = self.run_table([
            value('@MEMOREAD("NOTIZ")'), show("%{LISTLAST}"), 'EVAL @MEMOWRITE("NOTIZ")', "EVAL @DBWRITE(0)",
            "EVAL @DBCLOSE(#1)"])
        self.assertEqual((values, warnings), (["2", "-1"], []))
        _, records = read_dbf(self.path("T.DBF"))
        self.assertEqual(memo_at(self.dbt(), int(records[0][2])), (b"", 1))


class SharedMemos(MemoCase):
    def test_an_appended_record_gets_its_own_memo(self):
        self.memo_table([b"eins\r\n\x1a"])
        values, warnings, _ = self.run_table([
            "EVAL @DBGO(1)", value("@DBAPPEND()"), "EVAL @DBGO(2)", "LISTCLEAR", 'LISTADD "zwei"',
            'EVAL @MEMOWRITE("NOTIZ")', "EVAL @DBWRITE(0)", "EVAL @DBCLOSE(#1)"])
        self.assertEqual((values, warnings), (["2"], []))
        _, records = read_dbf(self.path("T.DBF"))
        blocks = [int(r[2]) for r in records]
        self.assertNotEqual(blocks[0], blocks[1])
        dbt = self.dbt()
        self.assertEqual([memo_at(dbt, b)[0] for b in blocks], [b"eins\r\n", b"zwei\r\n"])

    def test_a_memo_read_for_one_record_is_not_overwritten_from_another(self):
        # Two records of an older file refer to the same memo.
        self.memo_table([b"geteilt\r\n\x1a"], records=[["A", "%10d" % 1], ["B", "%10d" % 1]])
        values, warnings, _ = self.run_table([
            "EVAL @DBGO(1)", 'EVAL @MEMOREAD("NOTIZ")', "EVAL @DBGO(2)", "LISTCLEAR", 'LISTADD "anders"',
            value('@MEMOWRITE("NOTIZ")'), "EVAL @DBWRITE(0)", "EVAL @DBCLOSE(#1)"])
        self.assertEqual((values, warnings), (["1"], []))
        _, records = read_dbf(self.path("T.DBF"))
        dbt = self.dbt()
        self.assertEqual([memo_at(dbt, int(r[2]))[0] for r in records], [b"geteilt\r\n", b"anders\r\n"])


class PackingWithIndexes(MemoCase):
    def test_pack_rebuilds_the_attached_indexes(self):
        rows = [["Zander"], ["*Albers"], ["Meier"], ["*Braun"], ["Bauer"]]
        self.table(fields=[("NAME", "C", 8, 0)], records=rows)
        values, warnings, _ = self.run_table([
            'MAKEINDEX "NAME">"kname"', value("@DBPACK()"), value('@DBINDEX("kname")'),
            'EVAL @DBGO("TOP")', show('@DBFIELD("NAME")'), 'EVAL @DBGO("NEXT")', show('@DBFIELD("NAME")'),
            "EVAL @DBCLOSE(#1)"])
        self.assertEqual(warnings, [])
        self.assertEqual(values[0], "3")
        self.assertEqual(values[2:], ["Bauer   ", "Meier   "])
        self.assertEqual(index_entries(self.path("kname.NDX")), [("Bauer", 3), ("Meier", 2), ("Zander", 1)])


BIBLIO = [("identifier", "C", 12, 0), ("Author", "C", 20, 0), ("year", "N", 4, 0), ("note", "M", 10, 0)]


class ForeignTables(MemoCase):
    def test_lower_case_field_names_are_read_completely(self):
        memos = [b"Erste Notiz\r\n\x1a", b"\x1a", b"Zweite\r\nNotiz\r\n\x1a"]
        dbt, blocks = dbt_bytes(memos)
        self.write("T.DBT", dbt)
        rows = [["KNU97", "Knuth", "1997", "%10d" % blocks[0]], ["LAM94", "Lamport", "1994", "%10d" % blocks[1]],
                ["DIJ76", "Dijkstra", "1976", "%10d" % blocks[2]]]
        self.table(fields=BIBLIO, records=rows, version=0x83)
        walk = []
        for n in (1, 2, 3):
            walk += ["EVAL @DBGO(%d)" % n, show('@DBFIELD("identifier")'), show('@DBFIELD("AUTHOR")'),
                     value('@MEMOREAD("note")'), show("%{LISTLAST}")]
        values, warnings, _ = self.run_table(walk + [
            "EVAL @DBGO(1)", value('@DBLOCATE("author","Lamport")'), show("%{DBRECNO}"),
            'MAKEINDEX "year">"kyear"', 'EVAL @DBGO("TOP")', show('@DBFIELD("Identifier")'),
            value('@DBPUT("AUTHOR","Wirth")')])
        self.assertEqual(warnings, [])
        self.assertEqual(values, [
            "KNU97       ", "Knuth               ", "15", "0",
            "LAM94       ", "Lamport             ", "2", "-1",
            "DIJ76       ", "Dijkstra            ", "17", "1",
            "2", "2", "DIJ76       ", "1"])
        self.assertEqual([r for _, r in index_entries(self.path("kyear.NDX"))], [3, 2, 1])

    def test_descriptors_ended_by_line_feed_open(self):
        data = bytearray(dbf_bytes([("NAME", "C", 8, 0)], [["Meier"]]))
        data[32 + 32] = 0x0A
        self.write("T.DBF", bytes(data))
        values, warnings, _ = self.run_table([show("N&"), show('@DBFIELD("NAME")')])
        self.assertEqual((values, warnings), (["1", "Meier   "], []))

    def test_refused_versions_are_named(self):
        sound = dbf_bytes([("NAME", "C", 8, 0)], [["Meier"]])
        cases = [(0x8B, "dBase IV"), (0xF5, "FoxPro"), (0x30, "Visual FoxPro"), (0x99, "Version 99")]
        for version, name in cases:
            with self.subTest(name):
                self.write("T.DBF", bytes([version]) + sound[1:])
                result = self.run_body(self.open_lines())
                self.assertIn("dB-Fehler: 157 : Keine dBase III-Datei (%s)" % name,
                              [b["caption"] for b in result.boxes])


class TableCheck(MemoCase):
    def check(self, *args):
        proc = subprocess.run([MORVEN_TOOL, "check"] + list(args), cwd=self.dir, capture_output=True, text=True)
        return proc.returncode, proc.stdout

    def test_check_and_repair_the_count_and_end_marker(self):
        rows = [["Zander"], ["Albers"], ["Meier"]]
        fields = [("NAME", "C", 8, 0)]
        cases = [
            ("records past the count", dbf_bytes(fields, rows, count=1),
             "T.DBF: 2 records past the header's count of 1 (a run ended before it wrote the count)"),
            ("count past the records", dbf_bytes(fields, rows, count=5),
             "T.DBF: the header counts 5 records, the file holds 3"),
            ("stray bytes", dbf_bytes(fields, rows) + b"xy", "T.DBF: 3 bytes after the last record instead of the end marker"),
            # No damage: the table reads completely (shapefile and GIS tools write none).
            ("no end marker", dbf_bytes(fields, rows, end=False),
             "T.DBF: note: no end marker after the last record (the table reads completely; --repair adds it)"),
        ]
        for name, data, problem in cases:
            with self.subTest(name):
                self.write("T.DBF", data)
                code, out = self.check("T.DBF")
                self.assertEqual((code, out.splitlines()[0]), (0 if "note:" in problem else 1, problem))
                code, out = self.check("--repair", "T.DBF")
                self.assertEqual(code, 0)
                self.assertIn("T.DBF: repaired: record count 3 and end marker", out.splitlines())
                info, records = read_dbf(self.path("T.DBF"))
                self.assertEqual((info["count"], info["end"], info["size"]), (3, b"\x1a", 65 + 3 * 9 + 1))
                self.assertEqual(self.check("T.DBF"), (0, "T.DBF: sound, 3 records\n"))

    def test_check_reports_memo_references(self):
        self.memo_table([b"eins\r\n\x1a"], records=[["A", "%10d" % 1], ["B", "%10d" % 1], ["C", "%10d" % 9],
                                                       ["D", "x"]])
        code, out = self.check("T.DBF")
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "T.DBF: record 2, field NOTIZ: shares memo block 1 with record 1",
            "T.DBF: record 3, field NOTIZ: memo block 9 is past the memo file's end",
            "T.DBF: record 4, field NOTIZ: no memo block number",
        ])


if __name__ == "__main__":
    main()
