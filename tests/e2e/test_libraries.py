"""Library calls: direct calls into host libraries (the C library and the tests' own
libmvtest.so), the name lookup, kept libraries (0x80) and their release (0x45), and
calls through the bridge program."""
import json
import os
import shutil
import signal
import stat
import subprocess
import time

from harness import MORVRUN, main
from interp import ListingTestCase, show

TEST_LIBRARY = os.environ.get("MORVEN_TEST_LIBRARY", "build/tests/libmvtest.so")


def definition(label, count, body):
    """A user-defined function line whose body is a library description."""
    return ["%s:" % label, "DEFFN     %d)%s" % (count, body)]


class LibraryTestCase(ListingTestCase):
    def setUp(self):
        super().setUp()
        self.libdir = self.path("libs")
        os.mkdir(self.libdir)
        shutil.copy(TEST_LIBRARY, os.path.join(self.libdir, "libMvTest.so"))
        self.env = {"MORVEN_LIBRARY_PATH": "libs"}

    def run_listing(self, listing, script=None, env=None, args=()):
        full = dict(self.env)
        full.update(env or {})
        return super().run_listing(listing, script=script, env=full, args=args)

    def other_boxes(self, result):
        return [(b["caption"], b["text"]) for b in result.boxes if b["caption"] != "show"]


class DirectCalls(LibraryTestCase):
    def test_calls_with_0_1_2_and_12_arguments(self):
        self.write("text.txt", "")
        values = self.values([
            "DECLARE N&, B#", "DIMAREA B#,40", 'POKESTRZ B#,0="Hallo Welt"',
            show("@FN22<ppid>()"),
            show("@FN23<abs>(-7)"),
            show("@FN27<strlen>(B#)"),
            show("@FN28<answer>()"),
            show("@FN29<minus>()"),
            "LET N& = @FN29<minus>()", show("N&"),
            show("@FN2A<w12>(1,2,3,4,5,6,7,8,9,10,11,-1)"),
            show("@FN2B<fill>(B#,5)"), show("@AREASTRN(B#,0,10)"),
            # 12 arguments into the C library: six in registers, six on the stack
            "DECLARE F#", "DIMAREA F#,40", 'POKESTRZ F#,0="%d.%d.%d.%d.%d.%d.%d.%d.%d"',
            show("@FN2C<format>(B#,40,F#,1,2,3,4,5,6,7,8,-9)"), show("@AREASTR(B#,0)"),
            "STRINGWIDTH 4", "NUMBERWIDTH 5", show('"[";@FN28<answer>();"]"'),
            "END",
            definition("ppid", 0, '!"libc.so.6","getppid",'),
            definition("abs", 1, '!"LIBC.SO.6","abs",'),
            definition("strlen", 1, '!"libc.so.6","strlen",'),
            definition("answer", 0, '!"MVTEST.DLL","mv_answer",'),
            definition("minus", 0, '!"mvtest","mv_minus_one",'),
            definition("w12", 12, '!"mvtest.dll","mv_weighted12",'),
            definition("fill", 2, '!".\\libs\\LIBMVTEST.SO","mv_fill",'),
            definition("format", 12, '!"libc.so.6","snprintf",'),
        ])
        weighted = sum(i * i for i in range(1, 12)) - 12
        self.assertEqual(values, [str(os.getpid()), "7", "10", "42", "-1", "-1", str(weighted),
                                  "5", "ABCDE Welt", "18", "1.2.3.4.5.6.7.8.-9", "[   42]"])

    def test_missing_library_and_function_are_fatal(self):
        cases = [
            ('!"nolib.dll","f",', "Fehler beim Laden der DLL: nolib.dll"),
            ('!"mvtest","no_such_function",', "Funktion in DLL nicht vohanden: no_such_function"),
            ('!"KERNEL32.DLL","NoSuchFunction",', "Funktion in DLL nicht vohanden: NoSuchFunction"),
        ]
        for body, caption in cases:
            with self.subTest(body):
                result = self.run_body(["EVAL @FN22<f>()", show('"not reached"'), "END"] + definition("f", 0, body))
                self.assertExit(result, 0)
                self.assertEqual(self.other_boxes(result), [(caption, "Zeile      2!")])
                self.assertEqual(self.shown(result), [])

    def test_more_than_12_arguments_are_refused_with_a_box(self):
        result = self.run_body([show("@FN22<f>(1,2,3,4,5,6,7,8,9,10,11,12,13)"),
                                "EVAL @FN22<g>(1,2,3,4,5,6,7,8,9,10,11,12,13)", "END"]
                               + definition("f", 13, '!"mvtest","mv_answer",')
                               + definition("g", 13, '!"mvtest","missing",'))
        self.assertExit(result, 0)
        self.assertEqual([(b["caption"], b["text"], b["style"]) for b in result.boxes if b["caption"] != "show"],
                         [("Fehler", "Mehr als 12 Parameter!", 0x40),
                          ("Funktion in DLL nicht vohanden: missing", "Zeile      4!", 16)])  # looked up first
        self.assertEqual(self.shown(result), ["0"])

    def test_kept_library_handles(self):
        values = self.values([
            "DECLARE H&, K&, T&",
            'LET H& = @LOADDLL("mvtest.dll")', "LET T& = @GT(H&,0)", show("T&"),
            'LET K& = @LOADDLL("")', "LET T& = @EQ(H&,K&)", show("T&"),
            'LET K& = @LOADDLL("missing.dll")', show("K&"),
            'LET K& = @LOADDLL("")', show("K&"),
            "FREELIBRARY H&", "FREELIBRARY H&", "FREELIBRARY 12345", "FREELIBRARY 0",
            'LET K& = @LOADDLL("user32")', "LET T& = @GT(K&,0)", show("T&"),
            'LET T& = @LOADDLL("mvtest.dll")', "LET T& = @EQ(T&,H&)", show("T&"),  # a stale handle is not reused
        ])
        self.assertEqual(values, ["1", "1", "0", "0", "1", "0"])


BRIDGE = r'''#!/usr/bin/env python3
# The tests' bridge program: records its arguments, adds up the numbers, turns the
# areas' text to upper case, writes the result and then the signal file.
import json, os, struct, sys
words, path = sys.argv[1:-1], sys.argv[-1]
with open(os.path.join(os.path.dirname(path), "bridge-calls.jsonl"), "a") as log:
    log.write(json.dumps({"words": words, "path": path, "cwd": os.getcwd(),
                          "size": os.path.getsize(path)}) + "\n")
lib, func, desc, rettype = " ".join(words).split("|")
if func == "Hang":
    sys.exit(0)
with open(path, "r+b") as f:
    data = bytearray(f.read())
    pos, total = 0, 0
    for c in desc:
        if c == "%":
            total += struct.unpack_from("<h", data, pos)[0]; pos += 2
        elif c == "&":
            total += struct.unpack_from("<i", data, pos)[0]; pos += 4
        else:
            size = struct.unpack_from("<I", data, pos)[0]; pos += 4
            data[pos:pos + size] = bytes(data[pos:pos + size]).upper()
            total += size; pos += size
    f.seek(0)
    f.write(data[:pos])
    f.write(struct.pack("<i", total - 1000))
open(path + "!", "w").close()
'''


class BridgeCalls(LibraryTestCase):
    def setUp(self):
        super().setUp()
        bridge = self.write("bridge.py", BRIDGE)
        os.chmod(bridge, os.stat(bridge).st_mode | stat.S_IXUSR)
        self.env["MORVEN_BRIDGE"] = "./bridge.py"

    def calls(self):
        with open(self.path("bridge-calls.jsonl")) as f:
            return [json.loads(line) for line in f]

    def test_arguments_areas_and_results(self):
        self.env["MORVEN_VIRTUAL_CLOCK"] = "1"  # every call in the same millisecond
        values = self.values([
            "DECLARE B#", "DIMAREA B#,6", 'POKETEXT B#,0="abcdef"',
            show("@FN22<mixed>(70000,-2,B#)"),
            show("@AREASTRN(B#,0,6)"),
            show("@FN23<untyped>(5)"),
            show("@FN27<none>()"),
            show("@FN27<none>()"),
            "END",
            definition("mixed", 3, r'*"OLD.DLL","Rechne","%&#","&"'),
            definition("untyped", 1, r'*"OLD.DLL","Rechne","&",""'),
            definition("none", 0, r'*"OLD.DLL","Rechne","","%"'),
        ])
        # 70000 passes as its low 16 bits (4464); 4464 - 2 + 6 - 1000
        self.assertEqual(values, ["3468", "ABCDEF", "0", "-1000", "-1000"])
        calls = self.calls()
        self.assertEqual(calls[0]["words"], ["OLD.DLL|Rechne|%&#|&"])
        self.assertEqual(calls[0]["size"], 2 + 4 + 4 + 6)
        self.assertEqual(calls[0]["cwd"], os.path.realpath(self.dir))
        names = [os.path.basename(c["path"]) for c in calls]
        self.assertTrue(all(n.startswith("P") and n.endswith(".$") and len(n) <= 10 for n in names), names)
        self.assertEqual(len(set(names)), 4)  # the two calls without arguments as well
        self.assertFalse([n for n in os.listdir(self.dir) if n.endswith(".$") or n.endswith("!")])

    def test_description_errors(self):
        cases = [
            (r'*"OLD.DLL","F","%%","&"', "Die Parameterzahl unterscheidet sich von der Parameterbeschreibung!", False),
            (r'*"OLD.DLL","F","x","&"', "Ung\u00fcltiger Typ in der Parameterbeschreibung!", True),
        ]
        for body, caption, file_left in cases:
            with self.subTest(body):
                for n in os.listdir(self.dir):
                    if n.endswith(".$"):
                        os.remove(self.path(n))
                result = self.run_body(["EVAL @FN22<f>(1)", "END"] + definition("f", 1, body))
                self.assertEqual(self.other_boxes(result), [(caption, "Zeile      2!")])
                self.assertEqual(bool([n for n in os.listdir(self.dir) if n.endswith(".$")]), file_left)

    def test_a_missing_bridge_ends_with_304_within_the_limit(self):
        message = "MORV16.EXE nicht ausf\u00fchrbar oder fehlt!"
        lines = ["EVAL @FN22<f>(1)"] + show('"not reached"') + ["END"] + definition("f", 1, r'*"OLD.DLL","Hang","&","&"')
        cases = [
            ({"MORVEN_BRIDGE": ""}, 10),
            ({"MORVEN_BRIDGE": "./no-such-bridge"}, 10),
            ({"MORVEN_BRIDGE_TIMEOUT": "1"}, 10),  # started, but no signal file comes
        ]
        for env, limit in cases:
            with self.subTest(env):
                started = time.monotonic()
                result = self.run_listing("\n".join(["DECLARE SHOW$"] + lines) + "\n", env=env)
                self.assertLess(time.monotonic() - started, limit)
                self.assertExit(result, 0)
                self.assertEqual(self.other_boxes(result), [(message, "Zeile      2!")])
                self.assertFalse([n for n in os.listdir(self.dir) if n.endswith(".$")])

    def test_a_run_ended_while_waiting_removes_the_parameter_file(self):
        program = self.assemble("\n".join(["EVAL @FN22<f>(1)", "END"]
                                          + definition("f", 1, r'*"OLD.DLL","Hang","&","&"')) + "\n")
        env = dict(os.environ, MORVEN_HEADLESS="1", MORVEN_BRIDGE="./bridge.py", MORVEN_BRIDGE_TIMEOUT="120",
                   MORVEN_LOG=self.path("events.jsonl"))
        env.pop("DISPLAY", None)
        proc = subprocess.Popen([MORVRUN, program], env=env, cwd=self.dir)
        try:
            for _ in range(200):
                if os.path.exists(self.path("bridge-calls.jsonl")):
                    break
                time.sleep(0.05)
            self.assertTrue([n for n in os.listdir(self.dir) if n.endswith(".$")])
            proc.send_signal(signal.SIGTERM)
            self.assertEqual(proc.wait(timeout=30), 255)
        finally:
            if proc.poll() is None:
                proc.kill()
        self.assertFalse([n for n in os.listdir(self.dir) if n.endswith(".$")])


if __name__ == "__main__":
    main()
