"""SQL through ODBC against a real PostgreSQL server (started by the test as an
unprivileged user in a scratch directory, on a free port of 127.0.0.1) and its
driver: the SQLite tests' cases of output modes and statements unchanged, the same
programs giving the same results as with SQLite, the widths of PostgreSQL's types,
failed connects, the driver's error text, the encoding, and a server that stops in
the middle of a query."""
import os
import threading

import test_odbc
import test_programs
from harness import main
from interp import show
from odbc_env import PostgresServer, free_port
from test_odbc import ERROR_BOX, OdbcCase, execute, width_table

SERVER = None


def setUpModule():
    global SERVER
    server = PostgresServer()
    try:
        SERVER = server.start()
    except BaseException:
        # tearDownModule does not run after a failed setUpModule: a server that came up
        # half-way is stopped here.
        server.cleanup()
        raise


def tearDownModule():
    SERVER.cleanup()

# A customer table made, changed and shown by SQL alone: the program runs unchanged
# against SQLite and PostgreSQL.
SHARED_PROGRAM = (
    execute("DROP TABLE IF EXISTS kunden", 2) +
    execute("CREATE TABLE kunden(nr INTEGER, name VARCHAR(12), ort VARCHAR(8), plz SMALLINT, seit DATE)", 2) +
    execute("INSERT INTO kunden VALUES(1, 'M\u00fcller', 'Berlin', 10115, '2001-02-03')", 0) +
    execute("INSERT INTO kunden VALUES(2, 'Stra\u00dfenbauer', NULL, NULL, NULL)", 0) +
    execute("INSERT INTO kunden VALUES(3, 'Zander', 'M\u00fcnchen', 20095, '1999-12-31')", 2) +
    execute("UPDATE kunden SET ort = 'K\u00f6ln' WHERE nr > 1", 0) +
    execute("DELETE FROM kunden WHERE nr = 99", 0) +
    execute("SELECT nr, name, ort, plz, seit FROM kunden ORDER BY nr", 0) +
    ['SQLSEPARATORS ";""', 'SQLNULL ""'] +
    execute("SELECT name AS kunde, plz FROM kunden WHERE ort = 'K\u00f6ln' ORDER BY nr", 2) +
    ['PRINT "ende"']
)

SHARED_SCREEN = [
    "1 S\u00e4tze bearbeitet!", "",
    "1 S\u00e4tze bearbeitet!", "",
    "2 S\u00e4tze bearbeitet!", "",
    "Operation erfolgreich!", "",
    "nr         |name         |ort      |plz   |seit       |",
    "-" * 55,
    "1          |M\u00fcller       |Berlin   |10115 |2001-02-03 |",
    "2          |Stra\u00dfenbauer |K\u00f6ln     |NULL  |NULL       |",
    "3          |Zander       |K\u00f6ln     |20095 |1999-12-31 |",
    "",
    "ende",
]
SHARED_FILE = b'"kunde";"plz";\r\n"Stra\xdfenbauer";"";\r\n"Zander";"20095";\r\n'
SHARED_COUNTERS = ["0", "0", "1", "1", "1", "2", "0", "3", "2"]


class PostgresCase(OdbcCase):
    """Programs connect to the module's server."""

    @property
    def server(self):
        return SERVER

    def connection_string(self):
        return self.server.connection_string()

    def database_sql(self, *statements):
        return self.server.psql("; ".join(statements)).split("\n")[0].split("|")[0]


class PostgresResults(PostgresCase, test_odbc.Results):
    """The SQLite tests' cases of output modes, settings and statements, unchanged."""
    FAILURES = [
        ("SELEC name FROM t", 'ERROR: syntax error at or near "SELEC";\nError while executing the query'),
        ("SELECT name FROM fehlt", 'ERROR: relation "fehlt" does not exist;\nError while executing the query'),
        ("INSERT INTO t VALUES(1,2)",
         "ERROR: INSERT has more expressions than target columns;\nError while executing the query"),
    ]


class Postgres(PostgresCase):
    def test_the_same_program_gives_the_same_results_as_with_sqlite(self):
        outputs = {}
        for name, connection_string in [("postgres", self.server.connection_string()),
                                        ("sqlite", "Driver=SQLite3;Database=" + self.path("kunden.db"))]:
            with self.subTest(name):
                self.connection_string = lambda: connection_string
                result = self.run_sql(SHARED_PROGRAM)
                self.assertExit(result, 0)
                self.assertEqual(self.other_boxes(result), [])
                outputs[name] = (self.screen(), self.sql_dat(), self.counters(result))
                self.assertEqual(outputs[name], (SHARED_SCREEN, SHARED_FILE, SHARED_COUNTERS))
        self.assertEqual(self.server.psql("SELECT name, length(name) FROM kunden WHERE nr = 1"), "M\u00fcller|6\n")

    def test_the_report_example(self):
        example = test_programs.Examples("run_sql_report")
        example.setUp()
        try:
            self.assertEqual(example.run_sql_report([self.server.connection_string()]),
                             (test_programs.SQL_REPORT_SCREEN, test_programs.SQL_REPORT_FILE))
        finally:
            example.tearDown()

    # declared type, stored value (SQL), width the driver's type gives, text shown.
    # Where the SQLite driver gives another width (docs/odbc.md): NUMERIC and REAL (22
    # there), DECIMAL(5,1) (6), BOOLEAN (1), BYTEA (no such type).
    TYPES = [
        ("INTEGER", "-2147483648", 11, "-214748364"),
        ("SMALLINT", "-32768", 6, "-3276"),
        ("BIGINT", "-9223372036854775808", 20, "-922337203685477580"),
        ("NUMERIC(8,2)", "-123456.78", 10, "-123456.7"),
        ("DECIMAL(5,1)", "-1234.5", 7, "-1234."),
        ("DOUBLE PRECISION", "-2.25", 22, "-2.25"),
        ("REAL", "0.125", 13, "0.125"),
        ("DATE", "'2024-02-29'", 11, "2024-02-29"),
        ("TIME", "'23:59:58'", 8, "23:59:5"),
        ("TIMESTAMP", "'2024-02-29 23:59:58'", 23, "2024-02-29 23:59:58"),
        ("VARCHAR(7)", "'abcdefg'", 8, "abcdefg"),
        ("CHAR(3)", "'xy'", 4, "xy "),
        ("TEXT", "'%s'" % ("0123456789" * 6), 50, ("0123456789" * 5)[:49]),
        ("BOOLEAN", "true", 6, "1"),
        ("BYTEA", "'\\x0aff'", 1, ""),
    ]

    def test_widths_by_type_values_cut_and_nulls(self):
        self.server.psql("; ".join(width_table(self.TYPES)))
        self.assert_widths(self.TYPES, "a NULLS LAST")

    def test_failed_connects_and_the_drivers_error_text(self):
        closed_port = free_port()
        for connection_string in [self.server.connection_string(password="falsch"),
                                  self.server.connection_string(database="fehlt"),
                                  self.server.connection_string().replace("Port=%d" % self.server.port,
                                                                          "Port=%d" % closed_port)]:
            with self.subTest(connection_string):
                result = self.run_sql(['LET C% = @SQLCONNECT("' + connection_string + '")'] + show("C%"),
                                      connect=False)
                self.assertExit(result, 0)
                self.assertEqual(self.counters(result, connect=False), ["0"])
                self.assertEqual(self.other_boxes(result), [])
        # PostgreSQL's driver names no origin in brackets: the whole message shows.
        result = self.run_sql(execute("SELEC 1", 0) + execute("SELECT * FROM fehlt", 2))
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["-1", "-1"])
        self.assertEqual(self.other_boxes(result), [
            ("ODBC-Fehler", 'ERROR: syntax error at or near "SELEC";\nError while executing the query', ERROR_BOX),
            ("ODBC-Fehler", 'ERROR: relation "fehlt" does not exist;\nError while executing the query', ERROR_BOX)])

    def test_a_result_without_columns_is_a_statement_without_a_result(self):
        result = self.run_sql(execute("SELECT FROM generate_series(1,5)", 0) + ['PRINT "ende"'])
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["0"])
        self.assertEqual(self.screen(), ["Operation erfolgreich!", "", "ende"])

    def test_text_crosses_in_the_drivers_encoding(self):
        self.server.psql("DROP TABLE IF EXISTS p; CREATE TABLE p(name VARCHAR(20)); "
                         "INSERT INTO p VALUES('Stra\u00dfe'), ('\u0141\u00f3d\u017a \u20ac')")
        result = self.run_sql(execute("INSERT INTO p VALUES('M\u00fcller')", 2) + ['SQLSEPARATORS ""'] +
                              execute("SELECT name FROM p WHERE name <> 'M\u00fcller' ORDER BY name DESC", 2))
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["1", "2"])
        self.assertEqual(self.sql_dat(), b"name\r\n?\xf3d? \x80\r\nStra\xdfe\r\n")
        self.assertEqual(self.server.psql("SELECT length(name) FROM p WHERE name = 'M\u00fcller'"), "6\n")

    def test_a_server_stopped_in_the_middle_of_a_query(self):
        server = PostgresServer()
        try:
            server.start()
            self.connection_string = server.connection_string
            outcome = {}
            program = (execute("SELECT pg_sleep(60)", 0) + execute("SELECT 1", 2) + ["SQLDISCONNECT"] +
                       show('"ende"'))
            runner = threading.Thread(target=lambda: outcome.setdefault("result", self.run_sql(program)))
            runner.start()
            server.wait_for_query("pg_sleep")
            server.stop("immediate")
            runner.join(timeout=120)
            self.assertFalse(runner.is_alive())
        finally:
            server.cleanup()
        result = outcome["result"]
        self.assertExit(result, 0)
        self.assertEqual(self.counters(result), ["-1", "-1", "ende"])
        self.assertEqual([b[0] for b in self.other_boxes(result)], ["ODBC-Fehler"] * 2)
        self.assertFalse(os.path.exists(self.path("SQL.DAT")))


if __name__ == "__main__":
    main()
