"""ODBC for the end-to-end tests: a driver configuration of the test's own (the
machine's odbcinst.ini and odbc.ini play no part), the tracing driver manager, and a
PostgreSQL server that a test starts in a scratch directory and stops again."""
import glob
import os
import pwd
import shutil
import socket
import subprocess
import tempfile
import time

TRACE_LIBRARY = os.environ.get("MORVEN_TEST_ODBC_TRACE_LIBRARY", "build/tests/libodbc_trace.so")


def driver_path(file_name):
    """The host path of an ODBC driver library (Debian keeps them in <multiarch>/odbc)."""
    found = sorted(glob.glob("/usr/lib/*/odbc/" + file_name))
    if not found:
        raise AssertionError("ODBC driver %s is not installed (scripts/deps.sh installs it)" % file_name)
    return found[0]


def odbc_environment(directory):
    """Writes odbcinst.ini (drivers "SQLite3" and "PostgreSQL") and an empty odbc.ini
    into directory; returns the variables that point unixODBC at them."""
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "odbcinst.ini"), "w") as f:
        f.write("[SQLite3]\nDriver=%s\n\n[PostgreSQL]\nDriver=%s\n"
                % (driver_path("libsqlite3odbc.so"), driver_path("psqlodbca.so")))
    odbc_ini = os.path.join(directory, "odbc.ini")
    open(odbc_ini, "w").close()
    return {"ODBCSYSINI": directory, "ODBCINSTINI": "odbcinst.ini", "ODBCINI": odbc_ini}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def postgres_bin(program):
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/" + program),
                   key=lambda p: int(p.split("/")[4]))
    if not found:
        raise AssertionError("PostgreSQL's %s is not installed (scripts/deps.sh installs it)" % program)
    return found[-1]


class PostgresServer:
    """A PostgreSQL server of the test's own: a new cluster in a scratch directory,
    listening on a free port of 127.0.0.1 only, with the superuser "morven" and a
    password. The server runs as an unprivileged user (postgres, else nobody) when the
    tests run as root."""
    USER, PASSWORD, DATABASE = "morven", "geheim", "postgres"

    def __init__(self):
        self.port = free_port()
        self.root = tempfile.mkdtemp(prefix="morven-pg-")
        self.data = os.path.join(self.root, "data")
        self.log = os.path.join(self.root, "server.log")
        self.account = None
        if os.geteuid() == 0:
            name = "postgres" if self._has_user("postgres") else "nobody"
            self.account = pwd.getpwnam(name)
            os.chown(self.root, self.account.pw_uid, self.account.pw_gid)

    @staticmethod
    def _has_user(name):
        try:
            pwd.getpwnam(name)
            return True
        except KeyError:
            return False

    def _as_server_user(self, args, **kw):
        extra = {}
        if self.account is not None:
            extra = {"user": self.account.pw_uid, "group": self.account.pw_gid, "extra_groups": []}
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C", "HOME": self.root}
        return subprocess.run(args, cwd=self.root, env=env, capture_output=True, timeout=120, **extra, **kw)

    def start(self):
        pwfile = os.path.join(self.root, "pw")
        with open(pwfile, "w") as f:
            f.write(self.PASSWORD + "\n")
        if self.account is not None:
            os.chown(pwfile, self.account.pw_uid, self.account.pw_gid)
        self._check(self._as_server_user([postgres_bin("initdb"), "-D", self.data, "-U", self.USER,
                                          "--pwfile", pwfile, "--auth=scram-sha-256", "-E", "UTF8",
                                          "--locale=C", "--no-sync"]))
        options = "-p %d -k %s -c listen_addresses=127.0.0.1 -c fsync=off" % (self.port, self.root)
        self._check(self._as_server_user([postgres_bin("pg_ctl"), "-D", self.data, "-l", self.log,
                                          "-o", options, "-w", "-t", "60", "start"]))
        return self

    def stop(self, mode="fast"):
        """Stops the server (mode "immediate" ends it at once, as a crash would)."""
        self._as_server_user([postgres_bin("pg_ctl"), "-D", self.data, "-m", mode, "-w", "stop"])

    def cleanup(self):
        self.stop("immediate")
        shutil.rmtree(self.root, ignore_errors=True)

    def _check(self, proc):
        if proc.returncode != 0:
            log = open(self.log).read() if os.path.exists(self.log) else ""
            raise AssertionError("PostgreSQL: %s\n%s\n%s" % (proc.stdout.decode(errors="replace"),
                                                              proc.stderr.decode(errors="replace"), log))

    def connection_string(self, password=None, database=None):
        return "Driver=PostgreSQL;Server=127.0.0.1;Port=%d;Database=%s;Uid=%s;Pwd=%s" % (
            self.port, database or self.DATABASE, self.USER, self.PASSWORD if password is None else password)

    def psql(self, sql):
        """Runs SQL with psql over TCP; returns its unaligned output."""
        env = dict(os.environ, PGPASSWORD=self.PASSWORD)
        proc = subprocess.run([postgres_bin("psql"), "-h", "127.0.0.1", "-p", str(self.port), "-U", self.USER,
                               "-d", self.DATABASE, "-At", "-v", "ON_ERROR_STOP=1", "-c", sql],
                              capture_output=True, env=env, timeout=60)
        self._check(proc)
        return proc.stdout.decode()

    def wait_for_query(self, fragment, timeout=30):
        """Waits until a session of the server runs a query containing fragment."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            out = self.psql("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                            "AND query LIKE '%%%s%%' AND pid <> pg_backend_pid()" % fragment)
            if out.strip() != "0":
                return
            time.sleep(0.1)
        raise AssertionError("no session ran %r" % fragment)
