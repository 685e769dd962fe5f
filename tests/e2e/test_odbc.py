"""SQL through ODBC against the real SQLite ODBC driver (DSN-less, a database file in
the scratch directory): results on the screen, in the StringList and in SQL.DAT, the
result counter, column widths by type, null values, the driver's encoding, wide
results, the error box, failed connects, the commands' fatal errors, and the calls
the runtime makes of the driver manager (through a tracing driver manager)."""
import os
import sqlite3

from harness import MORVRUN, main
from interp import ListingTestCase, show
from odbc_env import TRACE_LIBRARY, odbc_environment

ERROR_BOX, WARNING_BOX = 0x10, 0x31


def execute(sql, mode):
    """An execution and the result counter it leaves."""
    return ['SQLEXEC "%s",%d' % (sql, mode)] + show("&{SQLROWS}")


def width_table(types):
    """SQL for the table w of a width test: one column per type, named a, b, ..., a
    row of the values and a row of nulls."""
    columns = ",".join("%s %s" % (chr(ord("a") + i), t[0]) for i, t in enumerate(types))
    return ["DROP TABLE IF EXISTS w", "CREATE TABLE w(%s)" % columns,
            "INSERT INTO w VALUES(%s)" % ",".join(t[1] for t in types), "INSERT INTO w(a) VALUES(NULL)"]


class OdbcCase(ListingTestCase):
    """Runs programs connected to daten.db through the SQLite driver."""

    def setUp(self):
        super().setUp()
        self.odbc_env = odbc_environment(self.path("odbc"))
        self.database = self.path("daten.db")

    def connection_string(self):
        return "Driver=SQLite3;Database=" + self.database

    def sqlite(self, *statements):
        """Runs statements on daten.db with Python's own SQLite; returns the rows of
        the last one."""
        with sqlite3.connect(self.database) as db:
            result = []
            for s in statements:
                result = db.execute(s).fetchall()
            return result

    def database_sql(self, *statements):
        """Runs statements on the test's database, not through the runtime; returns the
        first value of the last one's first row as text. (The PostgreSQL tests run the
        same cases on their server.)"""
        rows = self.sqlite(*statements)
        return str(rows[0][0]) if rows else ""

    def run_sql(self, lines, connect=True, env=None, script=None, file_size_limit=None):
        """Runs lines (after a connect that must succeed); returns the Result. With a
        file size limit (bytes) every file morvrun writes fails beyond that size, as on a
        full disk."""
        head = ['LET C% = @SQLCONNECT("' + self.connection_string() + '")'] + show("C%") if connect else []
        full_env = dict(self.odbc_env, MORVEN_SCREEN_TEXT=self.path("screen.txt"))
        full_env.update(env or {})
        for name in ("screen.txt", "SQL.DAT"):
            if os.path.isfile(self.path(name)):
                os.remove(self.path(name))
        program = self.assemble("\n".join(self._flat(["DECLARE SHOW$", "DECLARE C%"] + head + lines)) + "\n")
        if file_size_limit is None:
            result = self.run_program(program, script=script, env=full_env)
        else:
            # A write beyond the limit then fails with EFBIG instead of ending the process.
            limited = "trap '' XFSZ; ulimit -f %d; exec \"$0\" \"$@\"" % (file_size_limit // 1024)
            result = self.run_program(["-c", limited, MORVRUN, program], script=script, env=full_env,
                                      executable="/bin/bash")
        if connect:
            self.assertEqual(self.shown(result)[:1], ["1"], result)
        return result

    @staticmethod
    def _flat(lines):
        out = []
        for line in lines:
            out.extend(line if isinstance(line, list) else [line])
        return out

    def counters(self, result, connect=True):
        """The shown values after the connect's."""
        return self.shown(result)[1 if connect else 0:]

    def screen(self):
        """The text screen's lines up to the last one with text, blanks cut at the end."""
        with open(self.path("screen.txt"), encoding="utf-8") as f:
            lines = [line.rstrip(" \n") for line in f]
        while lines and not lines[-1]:
            lines.pop()
        return lines

    def sql_dat(self):
        with open(self.path("SQL.DAT"), "rb") as f:
            return f.read()

    def other_boxes(self, result):
        return [(b["caption"], b["text"], b["style"]) for b in result.boxes if b["caption"] != "show"]

    def assert_widths(self, types, order):
        """Each column of the width table w (width_table; `order` puts the nulls last)
        alone into the StringList: the rule shows its width, the value keeps at most
        width - 1 characters, the null text is cut to the width."""
        names = [chr(ord("a") + i) for i in range(len(types))]
        lines = ['SQLEXEC "SELECT %s FROM w ORDER BY %s",1' % (n, order) for n in names]
        lines += [show("%{LISTLAST}")] + [show("@LISTRESULT(%d)" % i) for i in range(4 * len(names))]
        result = self.run_sql(['SQLNULL "NULLWERT"'] + lines)
        self.assertExit(result, 0)
        self.assertEqual(self.other_boxes(result), [])
        values = self.counters(result)
        self.assertEqual(values[0], str(4 * len(names) - 1))
        items = values[1:]
        for i, (name, (declared, _, width, text)) in enumerate(zip(names, types)):
            with self.subTest(declared):
                header, rule, row, null_row = items[4 * i:4 * i + 4]
                self.assertEqual(rule, "-" * (width + 1))
                self.assertEqual(header, name.ljust(width) + "|")
                self.assertEqual(row, text.ljust(width) + "|")
                self.assertEqual(null_row, "NULLWERT"[:width].ljust(width) + "|")


class Results(OdbcCase):
    """The output modes, settings, statements without a result and failing statements;
    the PostgreSQL tests run these cases unchanged on their server."""
    # a failing statement and the driver's message after its last "]"
    FAILURES = [
        ("SELEC name FROM t", 'near "SELEC": syntax error (1)'),
        ("SELECT name FROM fehlt", "no such table: fehlt (1)"),
        ("INSERT INTO t VALUES(1,2)", "table t has 1 columns but 2 values were supplied (1)"),
    ]

    def setUp(self):
        super().setUp()
        self.database_sql("DROP TABLE IF EXISTS t", "CREATE TABLE t(name VARCHAR(10))",
                          "INSERT INTO t VALUES('A')", "INSERT INTO t VALUES(NULL)")

    def test_a_query_in_each_output_mode(self):
        padded = ["name       |", "------------", "A          |", "NULL       |"]
        cases = [
            # settings, mode, where the lines are, the lines
            ([], 0, "screen", padded + ["", "ende"]),
            ([], 1, "list", padded),
            (['SQLNULL "(leer)"'], 1, "list", padded[:3] + ["(leer)     |"]),
            (['SQLNULL "ein langer Nulltext"'], 1, "list", padded[:3] + ["ein langer |"]),
            (['SQLSEPARATORS ";""'], 2, "file", b'"name";\r\n"A";\r\n"NULL";\r\n'),
            (['SQLSEPARATORS ";""', 'SQLSEPARATORS "#"'], 2, "file", b"name#\r\nA#\r\nNULL#\r\n"),
            (['SQLSEPARATORS ""'], 2, "file", b"name\r\nA\r\nNULL\r\n"),
            (['SQLSEPARATORS ""'], 0, "screen", ["name", "-" * 12, "A", "NULL", "", "ende"]),
            (['SQLSEPARATORS "|"', 'SQLNULL ""'], 2, "file", b"name|\r\nA|\r\n|\r\n"),
        ]
        for settings, mode, where, expected in cases:
            with self.subTest(settings=settings, mode=mode):
                list_lines = [show("@LISTRESULT(%d)" % i) for i in range(4)] if where == "list" else []
                result = self.run_sql(settings + execute("SELECT name FROM t ORDER BY name IS NULL", mode) +
                                      list_lines + ['PRINT "ende"'])
                self.assertExit(result, 0)
                self.assertEqual(self.other_boxes(result), [])
                values = self.counters(result)
                self.assertEqual(values[0], "2")
                if where == "screen":
                    self.assertEqual(self.screen(), expected)
                elif where == "list":
                    self.assertEqual(values[1:], expected)
                else:
                    self.assertEqual(self.sql_dat(), expected)
                self.assertEqual(os.path.exists(self.path("SQL.DAT")), where == "file")

    def test_statements_without_a_result(self):
        self.database_sql("INSERT INTO t VALUES('B')")
        cases = [
            # statement, mode, screen, counter, committed rows of t afterwards
            ("UPDATE t SET name = 'C'", 0, ["3 S\u00e4tze bearbeitet!", "", "ende"], "3"),
            ("DELETE FROM t WHERE name = 'Z'", 0, ["Operation erfolgreich!", "", "ende"], "0"),
            ("CREATE TABLE u(x INTEGER)", 0, ["Operation erfolgreich!", "", "ende"], "0"),
            ("UPDATE t SET name = 'C'", 2, ["ende"], "3"),
            ("UPDATE t SET name = 'C'", 1, ["ende"], "3"),
        ]
        for sql, mode, screen, counter in cases:
            with self.subTest(sql=sql, mode=mode):
                self.database_sql("DROP TABLE IF EXISTS u")
                result = self.run_sql(execute(sql, mode) + show("%{LISTLAST}") + ['PRINT "ende"'])
                self.assertExit(result, 0)
                self.assertEqual(self.counters(result), [counter, "-1"])
                self.assertEqual(self.screen(), screen)
                self.assertFalse(os.path.exists(self.path("SQL.DAT")))
        self.assertEqual(self.database_sql("SELECT count(*) FROM t WHERE name = 'C'"), "3")

    def test_a_failing_statement_shows_the_driver_message_and_the_program_goes_on(self):
        for sql, message in self.FAILURES:
            for mode in (0, 2):
                with self.subTest(sql=sql, mode=mode):
                    result = self.run_sql(execute(sql, mode) + show('"weiter"') + ['PRINT "ende"'])
                    self.assertExit(result, 0)
                    self.assertEqual(self.other_boxes(result), [("ODBC-Fehler", message, ERROR_BOX)])
                    self.assertEqual(self.counters(result), ["-1", "weiter"])
                    self.assertFalse(os.path.exists(self.path("SQL.DAT")))
                    self.assertEqual(self.screen(), ["ende"])

    def test_sql_dat_that_cannot_be_created_ends_the_run(self):
        os.mkdir(self.path("SQL.DAT"))
        result = self.run_sql(execute("SELECT name FROM t", 2) + show('"weiter"'))
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), [])
        self.assertEqual(self.other_boxes(result)[0][0], "Ergebnisdatei kann nicht ge\u00f6ffnet werden!")

    def test_sql_dat_on_a_full_disk_is_a_failure(self):
        rows = "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 20000) SELECT i FROM c"
        result = self.run_sql(execute(rows, 2) + show('"weiter"'), file_size_limit=64 * 1024)
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["-1", "weiter"])
        self.assertEqual(self.other_boxes(result), [
            ("ODBC-Fehler", "SQL.DAT kann nicht vollst\u00e4ndig geschrieben werden!", ERROR_BOX)])

    def test_sql_dat_is_made_anew_and_found_whatever_its_letter_case(self):
        self.write("sql.dat", b"alter Inhalt, viel l\xe4nger als das neue Ergebnis\r\n" * 10)
        result = self.run_sql(['SQLSEPARATORS ""'] + execute("SELECT name FROM t WHERE name = 'A'", 2))
        self.assertExit(result, 0)
        self.assertEqual(sorted(os.listdir(self.dir)).count("SQL.DAT"), 0)
        with open(self.path("sql.dat"), "rb") as f:
            self.assertEqual(f.read(), b"name\r\nA\r\n")


class Columns(OdbcCase):
    # declared type, stored value (SQL), width the driver's type gives, text shown
    TYPES = [
        ("INTEGER", "-2147483648", 11, "-214748364"),
        ("SMALLINT", "-32768", 6, "-3276"),
        ("TINYINT", "127", 4, "127"),
        ("BIGINT", "-9223372036854775808", 20, "-922337203685477580"),
        ("BIT", "1", 1, ""),
        ("FLOAT", "1.5", 22, "1.5"),
        ("DOUBLE", "-2.25", 22, "-2.25"),
        ("REAL", "0.125", 22, "0.125"),
        ("DECIMAL(5,1)", "12.5", 6, "12.5"),
        ("DATE", "'2024-02-29'", 11, "2024-02-29"),
        ("TIME", "'23:59:58'", 8, "23:59:5"),
        ("TIMESTAMP", "'2024-02-29 23:59:58'", 23, "2024-02-29 23:59:58"),
        ("VARCHAR(7)", "'abcdefghij'", 8, "abcdefg"),
        ("CHAR(3)", "'xyz'", 4, "xyz"),
        ("TEXT", "'%s'" % ("0123456789" * 6), 50, ("0123456789" * 5)[:49]),
        ("VARBINARY(3)", "x'0aff'", 6, "X'0AF"),
    ]

    def test_widths_by_type_values_cut_and_nulls(self):
        self.sqlite(*width_table(self.TYPES))
        self.assert_widths(self.TYPES, "a IS NULL")

    def test_a_column_name_wider_than_its_type(self):
        self.sqlite("CREATE TABLE n(k SMALLINT)", "INSERT INTO n VALUES(7)")
        result = self.run_sql(execute("SELECT k AS eine_lange_spalte, k FROM n", 1) +
                              [show("@LISTRESULT(%d)" % i) for i in range(3)])
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["1", "eine_lange_spalte|k     |", "-" * 18 + "-" * 7,
                                                 "7".ljust(17) + "|7     |"])

    def test_wide_results(self):
        for count in (129, 130):
            self.sqlite("CREATE TABLE w%d(%s)" % (count, ",".join("c%d INTEGER" % i for i in range(count))),
                        "INSERT INTO w%d VALUES(%s)" % (count, ",".join(str(i % 10) for i in range(count))))
        # 129 columns: every one in SQL.DAT; on the screen and in the list a line is
        # cut after 255 characters.
        result = self.run_sql(['SQLSEPARATORS ";"'] + execute("SELECT * FROM w129", 2) +
                              execute("SELECT * FROM w129", 1) + [show("@LISTRESULT(%d)" % i) for i in range(3)])
        self.assertExit(result, 0)
        data = self.sql_dat().split(b"\r\n")
        self.assertEqual(data[1], b"".join(b"%d;" % (i % 10) for i in range(129)))
        self.assertEqual(data[2:], [b""])
        values = self.counters(result)
        self.assertEqual(values[:2], ["1", "1"])
        self.assertEqual([len(v) for v in values[2:]], [255, 255, 255])
        # 130 columns are refused before anything is written.
        result = self.run_sql(execute("SELECT * FROM w130", 2) + execute("SELECT * FROM w130", 0) +
                              ['PRINT "ende"'])
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["-1", "-1"])
        self.assertEqual(self.other_boxes(result),
                         [("ODBC-Fehler", "Zu viele Spalten im Ergebnis: 130 (h\u00f6chstens 129)", ERROR_BOX)] * 2)
        self.assertFalse(os.path.exists(self.path("SQL.DAT")))
        self.assertEqual(self.screen(), ["ende"])


class Encoding(OdbcCase):
    def test_text_crosses_in_the_drivers_encoding(self):
        self.sqlite("CREATE TABLE p(name VARCHAR(20), kurz VARCHAR(3))",
                    "INSERT INTO p VALUES('Stra\u00dfe', '\u00e4\u00f6\u00fc\u00df')",
                    "INSERT INTO p VALUES('\u0141\u00f3d\u017a \u20ac', 'x')")
        result = self.run_sql(["INSERT INTO p VALUES('M\u00fcller', '\u00c4')".join(['SQLEXEC "', '",2'])] +
                              ['SQLSEPARATORS ";"'] +
                              execute("SELECT name, kurz FROM p WHERE name <> 'M\u00fcller' ORDER BY kurz DESC", 2) +
                              execute("SELECT count(*) FROM p WHERE name = 'M\u00fcller' AND kurz = '\u00c4'", 1) +
                              [show("@LISTRESULT(2)")])
        self.assertExit(result, 0)
        self.assertEqual(self.other_boxes(result), [])
        self.assertEqual(self.sqlite("SELECT name, kurz FROM p WHERE kurz = '\u00c4'"), [("M\u00fcller", "\u00c4")])
        # Characters Windows-1252 lacks show as "?"; the value is cut after whole
        # characters.
        self.assertEqual(self.sql_dat(), b"name;kurz;\r\nStra\xdfe;\xe4\xf6\xfc;\r\n?\xf3d? \x80;x;\r\n")
        self.assertEqual(self.counters(result), ["2", "1", "1".ljust(11) + ";"])


class Connections(OdbcCase):
    def test_failed_connects_show_nothing(self):
        for connection_string in ["", "Driver=Fehlt", "DSN=Fehlt",
                                  "Driver=SQLite3;Database=/gibt/es/nicht/daten.db"]:
            with self.subTest(connection_string):
                result = self.run_sql(['LET C% = @SQLCONNECT("' + connection_string + '")'] + show("C%") +
                                      ['SQLEXEC "SELECT 1",0'], connect=False)
                self.assertExit(result, 0)
                self.assertEqual(self.counters(result, connect=False), ["0"])
                self.assertEqual(self.other_boxes(result), [("ODBC ist nicht initialisiert!", "Zeile      6!", ERROR_BOX)])

    def test_commands_need_a_connection(self):
        connect = 'LET C% = @SQLCONNECT("' + self.connection_string() + '")'
        cases = [
            ['SQLEXEC "SELECT 1",0'],
            ["SQLDISCONNECT"],
            [connect, "SQLDISCONNECT", 'SQLEXEC "SELECT 1",0'],
            [connect, "SQLDISCONNECT", "SQLDISCONNECT"],
        ]
        for lines in cases:
            with self.subTest(lines):
                result = self.run_sql(lines + show('"weiter"'), connect=False)
                self.assertExit(result, 0)
                self.assertEqual(self.counters(result, connect=False), [])
                self.assertEqual([b[0] for b in self.other_boxes(result)], ["ODBC ist nicht initialisiert!"])

    def test_a_missing_driver_manager_ends_the_run(self):
        for library in ["/gibt/es/nicht/libodbc.so.2", "libm.so.6"]:
            with self.subTest(library):
                result = self.run_sql(['SQLNULL "x"', 'LET C% = @SQLCONNECT("' + self.connection_string() + '")'] +
                                      show("C%"), connect=False, env={"MORVEN_ODBC_LIBRARY": library})
                self.assertExit(result, 0)
                self.assertEqual(self.counters(result, connect=False), [])
                self.assertEqual(self.other_boxes(result),
                                 [("Fehler bei der ODBC-Initialisierung!", "Zeile      4!", ERROR_BOX)])
                self.assertIn(library, result.stderr.decode())

    def test_reconnect_and_disconnect(self):
        other = self.path("andere.db")
        sqlite3.connect(other).execute("CREATE TABLE o(x)").connection.commit()
        self.sqlite("CREATE TABLE t(x)")
        result = self.run_sql(
            execute("INSERT INTO t VALUES(1)", 0) +
            ['LET C% = @SQLCONNECT("Driver=SQLite3;Database=' + other + '")'] + show("C%") +
            execute("SELECT count(*) FROM t", 0) + execute("SELECT count(*) FROM o", 0) +
            ["SQLDISCONNECT", 'LET C% = @SQLCONNECT("' + self.connection_string() + '")'] + show("C%") +
            execute("SELECT count(*) FROM t", 2))
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["1", "1", "-1", "1", "1", "1"])
        self.assertEqual(self.other_boxes(result), [("ODBC-Fehler", "no such table: t (1)", ERROR_BOX)])


class DriverManagerCalls(OdbcCase):
    """The driver manager is the tracing one, which forwards to unixODBC."""

    def run_traced(self, lines, connect=True, script=None):
        trace = self.path("trace.txt")
        if os.path.exists(trace):
            os.remove(trace)
        result = self.run_sql(lines, connect=connect, script=script,
                              env={"MORVEN_ODBC_LIBRARY": TRACE_LIBRARY, "MORVEN_TEST_ODBC_TRACE": trace})
        calls = open(trace).read().split() if os.path.exists(trace) else []
        return result, calls

    def test_nothing_is_loaded_before_the_first_connect(self):
        result, calls = self.run_traced(['SQLNULL "-"', 'SQLSEPARATORS ";"'] + show("&{SQLROWS}"), connect=False)
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result, connect=False), ["0"])
        self.assertEqual(calls, [])

    def test_the_order_of_calls(self):
        self.sqlite("CREATE TABLE t(x INTEGER)", "INSERT INTO t VALUES(1)")
        connect = 'LET C% = @SQLCONNECT("' + self.connection_string() + '")'
        result, calls = self.run_traced(
            execute("SELECT x FROM t", 1) + execute("DELETE FROM t WHERE x = 5", 1) +
            execute("UPDATE t SET x = 2", 1) + [connect, "SQLDISCONNECT", connect])
        self.assertExit(result, 0)
        opened = ["SQLAllocEnv", "SQLAllocConnect", "SQLDriverConnect"]
        closed = ["SQLDisconnect", "SQLFreeConnect", "SQLFreeEnv"]
        self.assertEqual(calls, ["load"] + opened +
                         ["SQLAllocStmt", "SQLExecDirect", "SQLNumResultCols", "SQLDescribeCol", "SQLBindCol",
                          "SQLFetch", "SQLFetch", "SQLFreeStmt"] +
                         ["SQLAllocStmt", "SQLExecDirect", "SQLNumResultCols", "SQLRowCount", "SQLTransact",
                          "SQLFreeStmt"] +
                         ["SQLAllocStmt", "SQLExecDirect", "SQLNumResultCols", "SQLRowCount", "SQLFreeStmt"] +
                         # connecting while connected closes first; a disconnect unloads
                         closed + ["unload", "load"] + opened + closed + ["unload", "load"] + opened +
                         # the end of the run closes the connection
                         closed + ["unload"])

    def test_no_statement_is_left_behind(self):
        self.sqlite("CREATE TABLE t(x INTEGER)", "INSERT INTO t VALUES(1)")
        loop = ["DECLARE I%", "LET I% = 0", "WHILE @LT(I%,1000)",
                '  SQLEXEC "SELEC x FROM t",0', '  SQLEXEC "SELECT x FROM t",3', "  INC I%", "WEND"]
        result, calls = self.run_traced(loop + show("&{SQLROWS}"))
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["1"])
        self.assertEqual(len(result.boxes), 1 + 1000 + 1)
        self.assertEqual(calls.count("SQLAllocStmt"), 2000)
        self.assertEqual(calls.count("SQLFreeStmt"), 2000)

    def test_a_run_ended_inside_an_execution_drops_its_statement_and_closes(self):
        self.sqlite("CREATE TABLE t(x INTEGER)", "INSERT INTO t VALUES(1)", "INSERT INTO t VALUES(2)")
        fill = ["DECLARE I%", "LET I% = 0", "WHILE @LT(I%,32767)", '  LISTADD "x"', "  INC I%", "WEND"]
        # The list holds one more line: the header fits, the rule does not; the
        # warning's Cancel ends the run.
        result, calls = self.run_traced(fill + execute("SELECT x FROM t", 1), script="answer OK\nanswer CANCEL\n")
        self.assertExit(result, 0)
        self.assertEqual([b["caption"] for b in result.boxes if b["style"] == WARNING_BOX],
                         ["Zu gro\u00dfe Ergebnismenge!"])
        self.assertEqual(calls[-7:], ["SQLDescribeCol", "SQLBindCol", "SQLFreeStmt",
                                      "SQLDisconnect", "SQLFreeConnect", "SQLFreeEnv", "unload"])

    def test_a_full_string_list_warns_for_header_rule_and_once_for_the_rows(self):
        self.sqlite("CREATE TABLE t(x INTEGER)", "INSERT INTO t VALUES(1)", "INSERT INTO t VALUES(2)")
        for already, warnings in [(32767, 2), (32768, 3), (32766, 1)]:
            with self.subTest(already=already):
                fill = ["DECLARE I%", "LET I% = 0", "WHILE @LT(I%," + str(already) + ")", '  LISTADD "x"', "  INC I%",
                        "WEND"]
                result, _ = self.run_traced(fill + execute("SELECT x FROM t", 1) + show("%{LISTLAST}"))
                self.assertExit(result, 0)
                self.assertEqual(len([b for b in result.boxes if b["style"] == WARNING_BOX]), warnings)
                self.assertEqual(self.counters(result), ["2", "32767"])


if __name__ == "__main__":
    main()
