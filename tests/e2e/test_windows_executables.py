"""Stand-alone programs made on Windows: the Windows runtime's executable with the
compiled program appended and its position in the 32-bit field at byte 128. The tests
write such executables themselves (an MZ stub, the field, a program) and run them
with morvrun as they ran on Windows, take the program out with `morven extract`, list
it with `morven dis` and bind it with `morven bind`; damaged fields are refused with a
message that names the file."""
import os
import shutil
import subprocess

from harness import MORVEN_TOOL, MORVRUN, MorvenTestCase, main

# Reads the customer count from a table file beside it, shows its arguments and
# writes what it saw into OUT.TXT.
PROGRAM = """\
DECLARE I%,N$
ASSIGN #1,"KUNDEN.TXT"
RESET #1
INPUT #1,N$
CLOSE #1
ASSIGN #2,"OUT.TXT"
REWRITE #2
PRINT #2,"Kunden: ";N$
PRINT #2,"Argumente: ";%{PARAMCOUNT}
LET I% = 1
WHILE @LT(I%,@ADD(%{PARAMCOUNT},1))
  PRINT #2,I%;" ";@PARAMSTR(I%)
  INC I%
WEND
CLOSE #2
END
"""
STUB_SIZE = 4096  # where the program starts: the Windows runtime's size


def windows_executable(program, position=STUB_SIZE, field=None):
    """An MZ stub of `position` bytes with the field at byte 128 (the position, or
    `field` when given), then the program."""
    stub = bytearray(b"MZ" + bytes(position - 2))
    stub[128:132] = (position if field is None else field).to_bytes(4, "little")
    return bytes(stub) + program


class WindowsExecutables(MorvenTestCase):
    def setUp(self):
        super().setUp()
        os.mkdir(self.path("app"))
        with open(self.assemble(PROGRAM, "prog.mvc"), "rb") as f:
            self.program = f.read()
        self.exe = self.write("app/KUNDEN.EXE", windows_executable(self.program))
        self.write("app/KUNDEN.TXT", "42\r\n")

    def out(self):
        with open(self.path("app/OUT.TXT"), "rb") as f:
            return f.read().decode("cp1252").splitlines()

    def tool(self, *args):
        return subprocess.run([MORVEN_TOOL, *args], capture_output=True, cwd=self.path("app"))

    def test_runs_as_on_windows_and_as_its_program_extracted_and_bound(self):
        expected = ["Kunden: 42", "Argumente: 2", "1 eins", "2 zwei drei"]
        # As named on the command line, in any letter case; the arguments after it are
        # the program's own, and it runs in its folder when opened from the desktop.
        result = self.run_program(["app/kunden.exe", "eins", "zwei drei"], env={"MORVEN_START_IN_PROGRAM_DIR": "1"})
        self.assertExit(result, 0)
        self.assertEqual(self.out(), expected)
        os.remove(self.path("app/OUT.TXT"))

        extract = self.tool("extract", "KUNDEN.EXE")
        self.assertEqual(extract.returncode, 0, extract.stderr)
        self.assertEqual(extract.stdout.decode(),
                         "KUNDEN.EXE: the program from byte %d (%d bytes) written to KUNDEN.MVC\n"
                         % (STUB_SIZE, len(self.program)))
        with open(self.path("app/KUNDEN.MVC"), "rb") as f:
            self.assertEqual(f.read(), self.program)  # byte for byte
        listing = self.tool("dis", "KUNDEN.EXE")
        self.assertEqual(listing.returncode, 0, listing.stderr)
        self.assertEqual(listing.stdout, self.tool("dis", "KUNDEN.MVC").stdout)

        bind = self.tool("bind", "KUNDEN.EXE", "kunden", "--runtime", MORVRUN)
        self.assertEqual(bind.returncode, 0, bind.stderr)
        result = self.run_program(["eins", "zwei drei"], cwd=self.path("app"), executable=self.path("app/kunden"))
        self.assertExit(result, 0)
        self.assertEqual(self.out(), expected)
        os.remove(self.path("app/OUT.TXT"))

        # The extracted program under morvrun: the same but for its own name among the
        # arguments, as MORVRUN.EXE KUNDEN.MVC showed it on Windows.
        result = self.run_program(["KUNDEN.MVC", "eins", "zwei drei"], cwd=self.path("app"))
        self.assertExit(result, 0)
        self.assertEqual(self.out(), ["Kunden: 42", "Argumente: 3", "1 KUNDEN.MVC", "2 eins", "3 zwei drei"])

    def test_the_executable_is_the_programs_own_file(self):
        self.write("app/SELF.EXE", windows_executable(self.assemble_bytes('PRINT @PARAMSTR(0)\nEND\n')))
        screen = self.path("screen.txt")
        result = self.run_program(["SELF.EXE"], cwd=self.path("app"), env={"MORVEN_SCREEN_TEXT": screen,
                                                                           "MORVEN_DRIVE_C": self.dir})
        self.assertExit(result, 0)
        with open(screen, encoding="utf-8") as f:
            self.assertEqual(f.readline().rstrip(), "C:\\app\\SELF.EXE")

    def assemble_bytes(self, listing):
        with open(self.assemble(listing, "other.mvc"), "rb") as f:
            return f.read()

    def test_executables_without_a_program_are_refused_by_name(self):
        garbage = windows_executable(b"", 600) + b"nicht ZOX-MORVEN" * 4
        cases = [
            ("NULL.EXE", windows_executable(self.program, field=0)),
            ("HINTER.EXE", windows_executable(self.program, field=len(self.program) + STUB_SIZE)),
            ("WEIT.EXE", windows_executable(self.program, field=0x7FFFFFFF)),
            ("MUELL.EXE", garbage[:128] + (600).to_bytes(4, "little") + garbage[132:]),
            ("KURZ.EXE", b"MZ" + bytes(100)),
            ("MITTEN.EXE", windows_executable(self.program, field=STUB_SIZE + 5)),
        ]
        for name, data in cases:
            with self.subTest(name):
                self.write("app/" + name, data)
                result = self.run_program(["app/" + name, "eins"])
                self.assertExit(result, 1)
                self.assertEqual([(b["caption"], b["text"]) for b in result.boxes], [(
                    "M O R V E N \u00b2",
                    "Keine MORVEN\u00b2 Datei!\r\napp/%s ist ein Windows-Programm ohne angeh\u00e4ngtes "
                    "MORVEN\u00b2-Programm." % name)])
                for command in (["extract", name], ["dis", name], ["bind", name, "out", "--runtime", MORVRUN]):
                    proc = self.tool(*command)
                    self.assertEqual(proc.returncode, 1, command)
                    self.assertIn("%s is a Windows program without an appended MORVEN program" % name,
                                  proc.stderr.decode())

    def test_other_files_are_left_as_they_were(self):
        # Not an executable: taken as a program name as before (message 905 for data
        # that is no program); a .mvc runs; extract wants a Windows executable.
        self.write("app/DATEN.BIN", b"PK\x03\x04 kein Programm")
        result = self.run_program(["app/DATEN.BIN"])
        self.assertExit(result, 1)
        self.assertEqual([b["text"] for b in result.boxes], ["Keine MORVEN\u00b2 Datei!"])
        shutil.copy(self.path("prog.mvc"), self.path("app/prog.mvc"))
        proc = self.tool("extract", "prog.mvc")
        self.assertEqual((proc.returncode, proc.stderr.decode()),
                         (1, "morven extract: prog.mvc is no Windows executable with an appended MORVEN program\n"))
        proc = self.tool("extract", "KUNDEN.EXE", "KUNDEN.EXE")
        self.assertEqual(proc.returncode, 1)
        with open(self.exe, "rb") as f:
            self.assertEqual(f.read(), windows_executable(self.program))  # untouched


if __name__ == "__main__":
    main()
