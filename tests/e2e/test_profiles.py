"""INI files and the registry store: writing with WRITEPROFILE, reading with
@READPROFILE, warnings 303 and 305, files from and for other programs, two runtimes
writing at once, and `morven reg import/export`."""
import configparser
import os
import subprocess

from harness import MORVEN_TOOL, MORVRUN, main, stop_process
from interp import ListingTestCase, show


def caption(box):
    return box["caption"]


class ProfileTestCase(ListingTestCase):
    def setUp(self):
        super().setUp()
        self.registry = self.path("registry")
        self.drive_c = self.path("c")
        os.mkdir(self.drive_c)

    def run_listing(self, listing, script=None, env=None, args=()):
        full_env = {"MORVEN_REGISTRY": self.registry, "MORVEN_DRIVE_C": self.drive_c}
        full_env.update(env or {})
        return super().run_listing(listing, script=script, env=full_env, args=args)

    def warnings(self, result):
        return [caption(b) for b in result.boxes if b["caption"] != "show"]


class Registry(ProfileTestCase):
    def test_values_persist_across_runs(self):
        result = self.run_body([
            r'WRITEPROFILE "HKEY_1","Software\Test","Wert"="abc"',
            r'WRITEPROFILE "hkey_1","software\TEST\","WERT"="  neu \xE4  "',
            r'WRITEPROFILE "HKEY_0","Software\Test","Wert"="other root"',
        ])
        self.assertExit(result, 0)
        self.assertEqual(self.warnings(result), [])
        self.assertEqual(self.values([
            show(r'@READPROFILE("HKEY_1","Software\Test","wert")'),
            show(r'@READPROFILE("HKEY_0","SOFTWARE\TEST","Wert")'),
        ]), ["neu \u00e4", "other root"])
        with open(os.path.join(self.registry, "HKEY_CURRENT_USER.reg"), "rb") as f:
            self.assertEqual(f.read(), b'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Test]\r\n"Wert"="  neu \xe4  "\r\n')

    def test_failures_are_warnings(self):
        result = self.run_body([
            r'WRITEPROFILE "HKEY_7","Software\Test","Wert"="x"',
            r'WRITEPROFILE "HKEY_X","Software\Test","Wert"="x"',
            r'WRITEPROFILE "HKEY_1","\Software","Wert"="x"',
            r'WRITEPROFILE "HKEY_4","Software","Wert"="x"',
            show('&{LASTERROR}'),
            r'WRITEPROFILE "HKEY_1","Software\Da","A"="1"',
            show(r'@READPROFILE("HKEY_1","Software\Da","Nix")'),
            show(r'@READPROFILE("HKEY_1","Software\Weg","A")'),
            show(r'@READPROFILE("HKEY_1","Software","A")'),
            show(r'@READPROFILE("HKEY_9","Software\Da"," Name ")'),
        ])
        self.assertExit(result, 0)
        self.assertEqual(self.warnings(result), [
            "REGISTRY: Ung\u00fcltiger HKEY: HKEY_7",
            "REGISTRY: Ung\u00fcltiger HKEY: HKEY_X",
            'REGISTRY: RegCreateKeyEx scheiterte f\u00fcr "\\Software".',
            'REGISTRY: RegCreateKeyEx scheiterte f\u00fcr "Software".',
            'REGISTRY: "Software\\Da" nicht in "Nix" gefunden.',
            'REGISTRY: RegOpenkeyEx scheiterte f\u00fcr "Software\\Weg".',
            'REGISTRY: "Software" nicht in "A" gefunden.',
            "REGISTRY: Ung\u00fcltiger HKEY: HKEY_9",
        ])
        self.assertEqual(self.shown(result), ["305", "", "", "", "Name"])
        self.assertEqual(sorted(os.listdir(self.registry)), ["HKEY_CURRENT_USER.reg", "registry.lock"])

    def test_a_damaged_store_file_is_never_overwritten(self):
        os.makedirs(self.registry)
        damaged = b"\x00\xffnot a registry file"
        with open(os.path.join(self.registry, "HKEY_CURRENT_USER.reg"), "wb") as f:
            f.write(damaged)
        result = self.run_body([r'WRITEPROFILE "HKEY_1","Software","A"="1"',
                                show(r'@READPROFILE("HKEY_1","Software","A")')])
        self.assertEqual(self.warnings(result)[0], 'REGISTRY: RegCreateKeyEx scheiterte f\u00fcr "Software".')
        with open(os.path.join(self.registry, "HKEY_CURRENT_USER.reg"), "rb") as f:
            self.assertEqual(f.read(), damaged)

    def test_two_runtimes_writing_at_once_lose_nothing(self):
        count = 1000
        programs = []
        for name in ("A", "B"):
            programs.append(self.assemble("\n".join([
                "DECLARE I%", "LET I% = 0",
                "WHILE @LT(I%%,%d)" % count,
                r'WRITEPROFILE "HKEY_1","Software\%s",I%%=I%%' % name,
                "INC I%", "WEND", ""]), name + ".mvc"))
        env = dict(os.environ, MORVEN_HEADLESS="1", MORVEN_REGISTRY=self.registry)
        env.pop("DISPLAY", None)
        procs = []
        for p in programs:
            procs.append(subprocess.Popen([MORVRUN, p], env=env, cwd=self.dir))
            self.addCleanup(stop_process, procs[-1])
        for p in procs:
            self.assertEqual(p.wait(timeout=240), 0)
        out = self.path("all.reg")
        subprocess.run([MORVEN_TOOL, "reg", "export", "HKEY_CURRENT_USER\\Software", out],
                       env=env, check=True)
        with open(out, "rb") as f:
            text = f.read().decode("cp1252")
        for name in ("A", "B"):
            section = text.split("[HKEY_CURRENT_USER\\Software\\%s]\r\n" % name)[1].split("\r\n\r\n")[0]
            values = [line for line in section.split("\r\n") if line]
            self.assertEqual(values, ['"%d"="%d"' % (i, i) for i in range(count)], name)


class IniFiles(ProfileTestCase):
    def test_a_file_written_on_windows(self):
        self.write("app.ini", (
            "; Einstellungen der Kundenverwaltung\r\n"
            "[Firma]\r\n"
            "Name = M\u00fcller & S\u00f6hne   \r\n"
            "Ort=\"K\u00f6ln \"\r\n"
            "\r\n"
            "[Pfade]\r\n"
            "Daten=C:\\DATEN\\\r\n").encode("cp1252"))
        self.assertEqual(self.values([
            show(r'"[";@READPROFILE(".\app.ini","firma","NAME");"]"'),
            show(r'"[";@READPROFILE(".\APP.INI","Firma","Ort");"]"'),
            show(r'@READPROFILE("app.ini","Pfade","Daten")'),  # no directory: the Windows directory
            show(r'"[";@READPROFILE(".\app.ini","Pfade","Fehlt");"]"'),
            show(r'"[";@READPROFILE(".\nothere.ini","Pfade","Daten");"]"'),
        ]), ["[M\u00fcller & S\u00f6hne]", "[K\u00f6ln]", "", "[]", "[]"])

    def test_rewrite_keeps_comments_and_is_read_by_configparser(self):
        original = "; Kommentar\r\n[Firma]\r\nName=Alt\r\nunknown line\r\n\r\n[Leer]\r\n"
        self.write("app.ini", original.encode("cp1252"))
        os.link(self.path("app.ini"), self.path("kept.lnk"))  # sees the old file if it is replaced, not rewritten
        result = self.run_body([
            r'WRITEPROFILE ".\app.ini","FIRMA","name"="Gr\xFC\xDFe AG"',
            r'WRITEPROFILE ".\app.ini","Firma","Stadt"="M\xFCnchen"',
            r'WRITEPROFILE ".\app.ini","Neu","Zahl"="42"',
            r'WRITEPROFILE "global.ini","Fenster","X"="10"',
        ])
        self.assertExit(result, 0)
        self.assertEqual(self.warnings(result), [])
        with open(self.path("app.ini"), "rb") as f:
            written = f.read()
        self.assertEqual(written.decode("cp1252"),
                         "; Kommentar\r\n[Firma]\r\nname=Gr\u00fc\u00dfe AG\r\nunknown line\r\nStadt=M\u00fcnchen\r\n"
                         "\r\n[Leer]\r\n[Neu]\r\nZahl=42\r\n")
        # replaced by a rename, nothing left beside it
        with open(self.path("kept.lnk"), "rb") as f:
            self.assertEqual(f.read(), original.encode("cp1252"))
        self.assertFalse([n for n in os.listdir(self.dir) if n.endswith(".tmp")])
        parser = configparser.ConfigParser(allow_no_value=True, comment_prefixes=(";",))
        parser.read_string(written.replace(b"unknown line", b"").decode("cp1252"))
        self.assertEqual(parser["Neu"]["zahl"], "42")
        parser = configparser.ConfigParser()
        parser.read(os.path.join(self.drive_c, "WINDOWS", "global.ini"), encoding="cp1252")
        self.assertEqual(parser["Fenster"]["X"], "10")

    def test_a_file_written_on_linux(self):
        # UTF-8 without a mark and LF line ends, as configparser writes: read in the
        # program's code page, rewritten in UTF-8 with LF.
        parser = configparser.ConfigParser()
        parser.optionxform = str
        parser["Kunde"] = {"Name": "J\u00fcrgen M\u00fcller", "Ort": "K\u00f6ln"}
        with open(self.path("linux.ini"), "w", encoding="utf-8", newline="\n") as f:
            parser.write(f)
        self.assertEqual(self.values([
            show(r'"[";@READPROFILE(".\linux.ini","Kunde","Name");"]"'),
            r'WRITEPROFILE ".\linux.ini","Kunde","Stra\xDFe"="Am Gr\xFCngürtel 5"',
            r'WRITEPROFILE ".\linux.ini","Neu","Zahl"="42"',
        ]), ["[J\u00fcrgen M\u00fcller]"])
        with open(self.path("linux.ini"), "rb") as f:
            written = f.read()
        self.assertNotIn(b"\r", written)
        reread = configparser.ConfigParser()
        reread.optionxform = str
        reread.read_string(written.decode("utf-8"))
        self.assertEqual(dict(reread["Kunde"]), {"Name": "J\u00fcrgen M\u00fcller", "Ort": "K\u00f6ln",
                                                 "Stra\u00dfe": "Am Gr\u00fcng\u00fcrtel 5"})
        self.assertEqual(reread["Neu"]["Zahl"], "42")

    def test_written_values_read_back(self):
        self.assertEqual(self.values([
            r'WRITEPROFILE ".\prof.ini","S","K"="  Wert mit Blanks   "',
            show(r'"[";@READPROFILE(".\prof.ini","s","k");"]"'),
            "DECLARE L$", 'LET L$ = @REPEAT("x",255)',
            r'WRITEPROFILE ".\prof.ini","S","Lang"=L$',
            show(r'@READPROFILE(".\prof.ini","S","Lang")'),
        ]), ["[Wert mit Blanks]", "x" * 254])  # Windows' buffer of 255 bytes holds 254 and the zero

    def test_write_failures_warn_with_the_file_name(self):
        result = self.run_body([
            r'WRITEPROFILE ".\fehlt\a.ini","S","K"="v"',
            show('&{LASTERROR}'),
            r'WRITEPROFILE ".\ok.ini","S","K"="a\nb"',  # a line break would make a new key
        ])
        self.assertExit(result, 0)
        self.assertEqual(self.warnings(result), ["Fehler beim Schreiben: .\\fehlt\\a.ini",
                                                 "Fehler beim Schreiben: .\\ok.ini"])
        self.assertEqual(self.shown(result), ["303"])
        self.assertFalse(os.path.exists(self.path("fehlt")))
        self.assertFalse(os.path.exists(self.path("ok.ini")))


class RegTool(ProfileTestCase):
    def reg(self, *args):
        env = dict(os.environ, MORVEN_REGISTRY=self.registry)
        return subprocess.run([MORVEN_TOOL, "reg"] + list(args), env=env, cwd=self.dir, capture_output=True)

    def test_import_a_windows_export_and_export_it_again(self):
        exported_on_windows = (
            "Windows Registry Editor Version 5.00\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Firma\\Kunden]\r\n"
            "\"Pfad\"=\"C:\\\\Daten\\\\K\u00f6ln\"\r\n"
            "\"Anzahl\"=dword:0000002a\r\n"
            "\"Farben\"=hex:ff,00,80\r\n"
            "\"Ordner\"=hex(2):25,00,54,00,45,00,4d,00,50,00,25,00,00,00\r\n"
            "@=\"Standard\"\r\n"
            "\r\n[HKEY_LOCAL_MACHINE\\Software\\Firma]\r\n\"Lizenz\"=\"123\"\r\n")
        self.write("win.reg", b"\xff\xfe" + exported_on_windows.encode("utf-16-le"))
        proc = self.reg("import", "win.reg")
        self.assertEqual(proc.returncode, 0, proc)
        self.assertEqual(proc.stderr, b"imported 2 keys with 6 values\n")  # every type taken
        # Any value reads as its bytes up to the first zero: the dword 42 is "*", the
        # binary value the byte 0xFF; the expandable string (UTF-16 in the file, as the
        # version 5 export holds it) its text.
        self.assertEqual(self.values([
            show(r'@READPROFILE("HKEY_1","Software\Firma\Kunden","Pfad")'),
            show(r'@READPROFILE("HKEY_2","Software\Firma","Lizenz")'),
            show(r'@READPROFILE("HKEY_1","Software\Firma\Kunden","Anzahl")'),
            show(r'@READPROFILE("HKEY_1","Software\Firma\Kunden","Farben")'),
            show(r'@READPROFILE("HKEY_1","Software\Firma\Kunden","Ordner")'),
            r'WRITEPROFILE "HKEY_1","Software\Firma\Kunden\Neu","X"="y"',
        ]), ["C:\\Daten\\K\u00f6ln", "123", "*", "\u00ff", "%TEMP%"])
        proc = self.reg("export", "HKEY_CURRENT_USER\\Software\\Firma", "out.reg")
        self.assertEqual(proc.returncode, 0, proc)
        with open(self.path("out.reg"), "rb") as f:
            self.assertEqual(f.read(), (
                "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Firma\\Kunden]\r\n"
                "\"Pfad\"=\"C:\\\\Daten\\\\K\u00f6ln\"\r\n\"Anzahl\"=dword:0000002a\r\n"
                "\"Farben\"=hex:ff,00,80\r\n\"Ordner\"=hex(2):25,54,45,4d,50,25,00\r\n@=\"Standard\"\r\n"
                "\r\n[HKEY_CURRENT_USER\\Software\\Firma\\Kunden\\Neu]\r\n\"X\"=\"y\"\r\n").encode("cp1252"))

    def test_bad_arguments_and_files(self):
        self.write("bad.reg", b"\x00\x01garbage")
        cases = [
            (["import", "bad.reg"], 1),
            (["import", "missing.reg"], 1),
            (["export", "HKEY_CURRENT_USER\\Nothing", "x.reg"], 1),
            (["export", "NOROOT\\X", "x.reg"], 1),
            (["frobnicate"], 2),
        ]
        for args, code in cases:
            with self.subTest(args):
                self.assertEqual(self.reg(*args).returncode, code)
        self.assertFalse(os.path.exists(self.path("x.reg")))


if __name__ == "__main__":
    main()
