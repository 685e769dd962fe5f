"""How morvrun starts on a desktop: its own options --help and --version and when they
count, the program's directory for a program opened from the file manager, the
settings file beside a program, and the menu entry `morven bind --desktop` writes."""
import os
import re
import subprocess

from harness import MORVEN_TOOL, MORVRUN, MorvenTestCase, main
from interp import show

SOURCE_DIR = os.environ.get("MORVEN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

# Writes HERE.TXT into the current directory and ONC.TXT into drive C, then shows
# what the desktop start and the settings left in the environment.
PROGRAM = "\n".join([
    "DECLARE SHOW$",
    'ASSIGN #1,"HERE.TXT"', "REWRITE #1", 'PRINT #1,"hier"', "CLOSE #1",
    'ASSIGN #2,"C:\\ONC.TXT"', "REWRITE #2", 'PRINT #2,"c"', "CLOSE #2",
    *show('"[";@GETENV("MORVEN_START_IN_PROGRAM_DIR");"]"'),
    *show('@GETENV("MORVEN_DRIVE_C")'),
]) + "\n"
# Shows its last command-line argument.
LAST_ARGUMENT = "\n".join(["DECLARE SHOW$", *show("@PARAMSTR(%{PARAMCOUNT})")]) + "\n"


def project_version():
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(morven VERSION ([0-9.]+)", f.read()).group(1)


def desktop_value(text, key):
    """A string value of a desktop entry with its escapes undone."""
    raw = re.search(r"(?m)^%s=(.*)$" % re.escape(key), text).group(1)
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(0)), raw)


def exec_arguments(exec_value):
    """The Exec key's arguments as desktops read them (the freedesktop.org desktop entry format)."""
    args, i = [], 0
    while i < len(exec_value):
        if exec_value[i] == " ":
            i += 1
            continue
        arg = ""
        if exec_value[i] == '"':
            i += 1
            while exec_value[i] != '"':
                if exec_value[i] == "\\":
                    i += 1
                arg += exec_value[i]
                i += 1
            i += 1
        else:
            while i < len(exec_value) and exec_value[i] != " ":
                arg += exec_value[i]
                i += 1
        args.append(arg.replace("%%", "%"))
    return args


class StartTestCase(MorvenTestCase):
    def setUp(self):
        super().setUp()
        for sub in ("app", "work"):
            os.mkdir(self.path(sub))
        self.program = self.assemble(PROGRAM, "app/PROG.mvc")

    def shown(self, result):
        return [b["text"] for b in result.boxes if b["caption"] == "show"]

    def where(self, name):
        """The directories below the scratch directory that hold a file `name`."""
        return sorted(os.path.relpath(root, self.dir) for root, _, files in os.walk(self.dir) if name in files)


class ProgramDirectory(StartTestCase):
    def test_a_terminal_start_keeps_the_start_directory(self):
        result = self.run_program([self.program], cwd=self.path("work"))
        self.assertExit(result, 0)
        self.assertEqual((self.where("HERE.TXT"), self.where("ONC.TXT")), (["work"], ["work"]))

    def test_a_desktop_start_runs_in_the_program_directory(self):
        result = self.run_program([self.program], cwd=self.path("work"), env={"MORVEN_START_IN_PROGRAM_DIR": "1"})
        self.assertExit(result, 0)
        self.assertEqual((self.where("HERE.TXT"), self.where("ONC.TXT")), (["app"], ["app"]))
        self.assertEqual(self.shown(result)[0], "[]")  # not handed on to programs it starts

    def test_the_desktop_entry_opens_a_program_in_its_directory(self):
        """The package's entry, run as a file manager runs it for a double-clicked file."""
        with open(os.path.join(SOURCE_DIR, "packaging", "morvrun.desktop"), encoding="utf-8") as f:
            entry = f.read()
        self.assertEqual(desktop_value(entry, "MimeType"), "application/x-morven-program;application/x-morven-executable;")
        args = exec_arguments(desktop_value(entry, "Exec"))
        self.assertEqual(args[:2] + args[3:], ["env", "MORVEN_START_IN_PROGRAM_DIR=1", "%f"])
        args = [MORVRUN if a == "morvrun" else self.program if a == "%f" else a for a in args]
        result = self.run_program(args[1:], executable=args[0], cwd=self.path("work"))
        self.assertExit(result, 0)
        self.assertEqual(self.where("HERE.TXT"), ["app"])


class SettingsFile(StartTestCase):
    def test_settings_map_drives_and_bad_lines_are_noted(self):
        os.mkdir(self.path("app/data"))
        self.write("app/PROG.mvc.env", "\ufeff# Laufwerke\r\n\r\nMORVEN_DRIVE_C = data\r\nFARBE=blau\r\n"
                                       "kein Eintrag\r\nMORVEN_DRIVE_d='/srv/x y'\r\n")
        result = self.run_program([self.program], cwd=self.path("work"))
        self.assertExit(result, 0)
        self.assertEqual(self.where("ONC.TXT"), ["app/data"])
        self.assertEqual(self.shown(result)[1], self.path("app/data"))
        settings = self.path("app/PROG.mvc.env")
        self.assertEqual(result.stderr.decode().splitlines(), [
            "morvrun: %s line 4: unknown setting FARBE, ignored" % settings,
            "morvrun: %s line 5: not NAME=VALUE, ignored" % settings,
        ])

    def test_the_environment_wins_over_the_file(self):
        os.mkdir(self.path("elsewhere"))
        self.write("app/PROG.mvc.env", "MORVEN_DRIVE_C=.\n")
        result = self.run_program([self.program], cwd=self.path("work"), env={"MORVEN_DRIVE_C": "../elsewhere"})
        self.assertExit(result, 0)
        self.assertEqual(self.where("ONC.TXT"), ["elsewhere"])

    def test_a_stand_alone_program_has_its_own_settings_file(self):
        app = self.path("app/kunden")
        bind = subprocess.run([MORVEN_TOOL, "bind", self.program, app, "--runtime", MORVRUN], capture_output=True)
        self.assertEqual(bind.returncode, 0, bind.stderr)
        self.write("app/kunden.env", "MORVEN_DRIVE_C=.\n")
        result = self.run_program([], executable=app, cwd=self.path("work"))
        self.assertExit(result, 0)
        self.assertEqual((self.where("HERE.TXT"), self.where("ONC.TXT")), (["work"], ["app"]))


class RuntimeOptions(StartTestCase):
    def test_version_and_help(self):
        version = self.run_program(["--version"])
        self.assertEqual((version.code, version.stdout.decode()), (0, "morvrun %s\n" % project_version()))
        self.assertEqual(version.events, [])  # nothing of a run started
        usage = self.run_program(["--help"])
        self.assertEqual(usage.code, 0)
        self.assertTrue(usage.stdout.decode().startswith("usage: morvrun [PROGRAM[.mvc] [ARGUMENT...]]\n"))

    def test_a_file_of_that_name_is_the_program(self):
        """The option does not count where the loader finds a file by that name; the
        loader then does what it always did (a name without "." gets .MVC)."""
        for option, file_name, code, boxes in [
                ("--version", "--version.MVC", 0, []),
                ("--version", "--version.mvc", 0, []),
                ("--help", "--help", 2, ["Datei nicht gefunden: --help.MVC"])]:
            with self.subTest(file_name):
                with open(self.program, "rb") as f, open(self.path("work/" + file_name), "wb") as copy:
                    copy.write(f.read())
                result = self.run_program([option], cwd=self.path("work"))
                os.remove(self.path("work/" + file_name))
                self.assertExit(result, code)
                self.assertEqual(result.stdout, b"")
                self.assertEqual([b["text"] for b in result.boxes if b["caption"] != "show"], boxes)

    def test_options_after_the_program_belong_to_the_program(self):
        program = self.assemble(LAST_ARGUMENT, "last.mvc")
        result = self.run_program([program, "--version", "--help"])
        self.assertExit(result, 0)
        self.assertEqual((result.stdout, self.shown(result)), (b"", ["--help"]))

    def test_a_stand_alone_program_takes_no_option(self):
        app = self.path("kunden")
        subprocess.run([MORVEN_TOOL, "bind", self.assemble(LAST_ARGUMENT, "last.mvc"), app,
                        "--runtime", MORVRUN], check=True)
        result = self.run_program(["--version"], executable=app)
        self.assertExit(result, 0)
        self.assertEqual((result.stdout, self.shown(result)), (b"", ["--version"]))


class MenuEntryOfBind(StartTestCase):
    def bind(self, *extra, output=None):
        data_home = self.path("data home")
        env = dict(os.environ, XDG_DATA_HOME=data_home)
        return subprocess.run([MORVEN_TOOL, "bind", self.program, output or self.path("app/kunden"),
                               "--runtime", MORVRUN, *extra], capture_output=True, text=True, env=env)

    def test_the_entry_starts_the_program_in_its_directory(self):
        # a name that needs every escape of the Exec key and of string values
        os.mkdir(self.path("Mein Ordner"))
        app = self.path('Mein Ordner/kunden $neu "2" 100% a\\b`x`')
        proc = self.bind("--desktop", "Kundenverwaltung Ä", output=app)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        entry_path = proc.stdout.strip()
        self.assertEqual(entry_path, self.path("data home/applications/morven-kunden__neu__2__100__a_b_x_.desktop"))
        validate = subprocess.run(["desktop-file-validate", entry_path], capture_output=True, text=True)
        self.assertEqual((validate.returncode, validate.stdout), (0, ""))
        with open(entry_path, encoding="utf-8") as f:
            entry = f.read()
        self.assertEqual(desktop_value(entry, "Name"), "Kundenverwaltung Ä")
        self.assertEqual(desktop_value(entry, "Icon"), "morvrun")
        self.assertEqual(desktop_value(entry, "Path"), self.path("Mein Ordner"))
        self.assertEqual(exec_arguments(desktop_value(entry, "Exec")), [app])
        # started as the desktop starts it: in Path, with the Exec arguments
        result = self.run_program([], executable=app, cwd=desktop_value(entry, "Path"))
        self.assertExit(result, 0)
        self.assertEqual(self.where("HERE.TXT"), ["Mein Ordner"])

    def test_icon_choices(self):
        self.write("app/logo.png", b"")
        for icon, expected in [("office", "office"), ("logo.png", self.path("app/logo.png"))]:
            with self.subTest(icon):
                cwd = os.getcwd()
                os.chdir(self.path("app"))
                try:
                    proc = self.bind("--desktop", "Kunden", "--icon", icon)
                finally:
                    os.chdir(cwd)
                self.assertEqual(proc.returncode, 0, proc.stderr)
                with open(proc.stdout.strip(), encoding="utf-8") as f:
                    self.assertEqual(desktop_value(f.read(), "Icon"), expected)

    def test_bad_uses(self):
        for extra, message in [(["--icon", "office"], "--icon belongs to --desktop NAME"),
                               (["--desktop", ""], "--desktop needs a name for the menu")]:
            with self.subTest(extra):
                proc = self.bind(*extra)
                self.assertEqual((proc.returncode, proc.stderr), (1, "morven bind: %s\n" % message))


if __name__ == "__main__":
    main()
