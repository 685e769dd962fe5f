"""The Debian package: built by CPack from the build tree, unpacked into a scratch
root, checked file by file, by lintian, by the desktop's MIME and desktop-entry
lookups against the unpacked files, and its manual pages by man itself."""
import glob
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from PIL import Image

CPACK = os.environ.get("MORVEN_CPACK", "cpack")
BUILD_DIR = os.environ.get("MORVEN_BUILD_DIR", "build")
SOURCE_DIR = os.environ.get("MORVEN_SOURCE_DIR", ".")
VERSION = os.environ["MORVEN_VERSION"]
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
MIME_TYPE = "application/x-morven-program"
EXECUTABLE_TYPE = "application/x-morven-executable"


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=300, **kwargs)


def program_bytes():
    """A compiled program with one END line: the header the loader requires."""
    return b" ZOX-MORVEN" + b" " * 21 + b"\x01\xbf"


def windows_executable(program, position):
    """A Windows-style stand-alone executable: an MZ stub whose field at byte 128 holds
    the position where the appended program starts."""
    stub = bytearray(b"MZ" + bytes(position - 2))
    if program:
        stub[128:132] = position.to_bytes(4, "little")
    return bytes(stub) + program


class Package(unittest.TestCase):
    """One package for all checks: building it is the expensive part."""

    @classmethod
    def setUpClass(cls):
        cls._tmp = tempfile.TemporaryDirectory(prefix="morven-package-")
        cls.tmp = cls._tmp.name
        out = os.path.join(cls.tmp, "out")
        proc = run([CPACK, "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-B", out])
        if proc.returncode != 0:
            raise AssertionError("cpack failed:\n" + proc.stdout + proc.stderr)
        debs = glob.glob(os.path.join(out, "*.deb"))
        assert len(debs) == 1, debs
        cls.deb = debs[0]
        cls.root = os.path.join(cls.tmp, "root")
        subprocess.run(["dpkg", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def installed(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def man_text(self, page):
        proc = run(["man", "-l", self.installed("/usr/share/man/man1/%s.1.gz" % page)],
                   env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING=""))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return proc.stdout

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "morven")
        self.assertEqual(self.field("Version"), VERSION)
        depends = [d.split()[0] for d in self.field("Depends").split(", ")]
        # from the binaries' links, and the packages the runtime loads by itself
        for package in ["libc6", "libqt6gui6", "libqt6widgets6",
                        "fonts-dejavu-core", "fonts-liberation2", "libodbc2", "timgm6mb-soundfont",
                        "libfluidsynth3", "libsndfile1", "libasound2", "libcups2", "qt6-translations-l10n"]:
            self.assertIn(package, depends)

    def test_files(self):
        expected = ["/usr/bin/morvrun", "/usr/bin/morven",
                    "/usr/share/man/man1/morvrun.1.gz", "/usr/share/man/man1/morven.1.gz",
                    "/usr/share/applications/morvrun.desktop",
                    "/usr/share/mime/packages/morven.xml",
                    "/usr/share/doc/morven/copyright", "/usr/share/doc/morven/changelog.gz",
                    "/usr/share/doc/morven/automation.md", "/usr/share/doc/morven/host.md",
                    "/usr/share/doc/morven/standalone.md",
                    "/usr/share/doc/morven/examples/hello.mva"]
        for size in ICON_SIZES:
            theme = "/usr/share/icons/hicolor/%dx%d/" % (size, size)
            expected += [theme + "apps/morvrun.png", theme + "mimetypes/%s.png" % MIME_TYPE.replace("/", "-")]
        for path in expected:
            self.assertTrue(os.path.isfile(self.installed(path)), path)
        for program in ("morvrun", "morven"):
            self.assertTrue(os.access(self.installed("/usr/bin/" + program), os.X_OK))
        with gzip.open(self.installed("/usr/share/doc/morven/changelog.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith("morven (%s) " % VERSION))

    def test_installed_programs_run(self):
        for program in ("morvrun", "morven"):
            proc = run([self.installed("/usr/bin/" + program), "--version"], cwd=self.tmp)
            self.assertEqual((proc.returncode, proc.stdout), (0, "%s %s\n" % (program, VERSION)))
        # the installed tool assembles an installed example; the installed runtime runs a program
        asm = run([self.installed("/usr/bin/morven"), "asm",
                   self.installed("/usr/share/doc/morven/examples/primes.mva"), os.path.join(self.tmp, "p.mvc")])
        self.assertEqual(asm.returncode, 0, asm.stderr)
        prog = os.path.join(self.tmp, "end.mvc")
        with open(prog, "wb") as f:
            f.write(program_bytes())
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        proc = run([self.installed("/usr/bin/morvrun"), prog], env=dict(env, MORVEN_LOG="-"))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertIn('{"event":"exit","code":0}', proc.stderr)

    def test_icons(self):
        """The runtime's MORVEN picture in every size, with a transparent background."""
        for size in ICON_SIZES:
            theme = self.installed("/usr/share/icons/hicolor/%dx%d/" % (size, size))
            with Image.open(theme + "apps/morvrun.png") as app, \
                    Image.open(theme + "mimetypes/%s.png" % MIME_TYPE.replace("/", "-")) as mime:
                self.assertEqual((app.size, app.mode), ((size, size), "RGBA"))
                self.assertEqual(list(app.getdata()), list(mime.getdata()))
                self.assertLess(app.getpixel((0, 0))[3], 255, size)  # a rounded corner
                self.assertEqual(app.getpixel((size // 2, size // 2))[3], 255, size)
                if size == 32:  # the picture itself: its five colours, pixel for pixel
                    colours = {p[:3] for p in app.getdata() if p[3] == 255}
                    self.assertEqual(colours, {(0, 0, 0), (0x80, 0, 0x80), (0xFF, 0, 0xFF),
                                               (0xFF, 0xFF, 0xFF), (0xFF, 0xFF, 0)})

    def test_lintian_finds_no_error(self):
        proc = run(["lintian", "--fail-on", "error", "--no-tag-display-limit", self.deb])
        errors = [line for line in proc.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual((proc.returncode, errors), (0, []), proc.stdout + proc.stderr)

    def test_desktop_entry_is_valid(self):
        proc = run(["desktop-file-validate", self.installed("/usr/share/applications/morvrun.desktop")])
        self.assertEqual((proc.returncode, proc.stdout), (0, ""))

    def mime_environment(self, name, with_ours):
        """A private XDG_DATA_HOME with the caches built by the tools the packages' triggers
        run: the system's own types (so that other Windows programs keep theirs) and, when
        asked, the package's type and desktop entry."""
        data = os.path.join(self.tmp, name)
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(os.path.join(data, "mime", "packages"))
        os.makedirs(os.path.join(data, "applications"))
        shutil.copy("/usr/share/mime/packages/freedesktop.org.xml", os.path.join(data, "mime", "packages"))
        if with_ours:
            shutil.copy(self.installed("/usr/share/mime/packages/morven.xml"), os.path.join(data, "mime", "packages"))
            shutil.copy(self.installed("/usr/share/applications/morvrun.desktop"), os.path.join(data, "applications"))
        subprocess.run(["update-mime-database", os.path.join(data, "mime")], check=True, capture_output=True)
        subprocess.run(["update-desktop-database", os.path.join(data, "applications")], check=True)
        empty = os.path.join(self.tmp, "xdg-empty")
        os.makedirs(empty, exist_ok=True)
        env = {k: v for k, v in os.environ.items()
               if k not in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID")}
        env.update(XDG_DATA_HOME=data, XDG_DATA_DIRS=empty, XDG_CONFIG_HOME=empty, XDG_CONFIG_DIRS=empty)
        return env

    def test_mime_lookup(self):
        """xdg-mime, as the file manager asks, against the installed files only. Our type
        wins for programs and stand-alone programs; any other Windows program keeps the
        type the system's own database gives it, whatever that database calls it."""
        env = self.mime_environment("xdg-data", with_ours=True)
        system_env = self.mime_environment("xdg-system", with_ours=False)
        files = os.path.join(self.tmp, "files")
        os.makedirs(files, exist_ok=True)
        system_type = "the system's own type"  # looked up without the package
        cases = [("prog.mvc", program_bytes(), MIME_TYPE),
                 ("AUFTRAG.MVC", program_bytes(), MIME_TYPE),
                 ("Kunden.Mvc", b"kein Programm\n", MIME_TYPE),  # the name alone, in any letter case
                 ("AUFTRAG", program_bytes(), MIME_TYPE),  # the header alone
                 ("KUNDEN.EXE", windows_executable(program_bytes(), 512), EXECUTABLE_TYPE),
                 ("lager.exe", windows_executable(program_bytes(), 700000), EXECUTABLE_TYPE),  # a large runtime
                 ("ANDERES.EXE", windows_executable(b"", 4096), system_type)]
        for name, data_bytes, expected in cases:
            with self.subTest(name):
                path = os.path.join(files, name)
                with open(path, "wb") as f:
                    f.write(data_bytes)
                proc = run(["xdg-mime", "query", "filetype", path], env=env)
                if expected == system_type:
                    system = run(["xdg-mime", "query", "filetype", path], env=system_env).stdout.strip()
                    self.assertNotIn(system, ("", MIME_TYPE, EXECUTABLE_TYPE))
                    expected = system
                self.assertEqual(proc.stdout.strip(), expected, proc.stderr)
        for mime_type in (MIME_TYPE, EXECUTABLE_TYPE):
            proc = run(["xdg-mime", "query", "default", mime_type], env=env)
            self.assertEqual(proc.stdout.strip(), "morvrun.desktop", proc.stderr)

    def test_manual_pages_render_without_warnings(self):
        for page in ("morvrun", "morven"):
            with self.subTest(page):
                proc = run(["man", "--warnings", "-l", "-Tutf8", self.installed("/usr/share/man/man1/%s.1.gz" % page)],
                           env=dict(os.environ, LC_ALL="C.UTF-8"))
                self.assertEqual((proc.returncode, proc.stderr), (0, ""))
                text = self.man_text(page)
                for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT",
                                "EXIT STATUS", "EXAMPLES", "SEE ALSO"):
                    self.assertRegex(text, r"(?m)^%s$" % section)
                self.assertIn("morven %s" % VERSION, text)

    def test_morvrun_page_and_help_agree_with_the_documentation(self):
        text = self.man_text("morvrun")
        help_text = run([self.installed("/usr/bin/morvrun"), "--help"], cwd=self.tmp).stdout
        documented = documented_variables()
        self.assertIn("MORVEN_LOG", documented)
        for variable in documented:
            self.assertIn(variable, text)
            self.assertIn(variable, help_text)
        self.assertEqual(variables_in(section(text, "ENVIRONMENT")), variables_in(help_text))
        self.assertEqual(options_in(text), options_in(help_text))
        self.assertEqual(options_in(help_text), {"--help", "--version"})
        exit_codes = set(re.findall(r"(?m)^ {7}(\d+)$", section(text, "EXIT STATUS")))
        self.assertEqual(exit_codes, documented_exit_codes())

    def test_morven_page_and_help_agree(self):
        text = self.man_text("morven")
        help_text = run([self.installed("/usr/bin/morven"), "--help"]).stdout
        self.assertEqual(options_in(text), options_in(help_text))
        self.assertEqual(options_in(help_text), {"--runtime", "--desktop", "--icon", "--repair", "--batch", "--dap",
                                                 "--help", "--version"})
        self.assertEqual(variables_in(text), variables_in(help_text))
        for command in ("asm", "dis", "bind", "reg import", "reg export", "check", "debug"):
            self.assertIn("morven %s" % command, text)
            self.assertIn("morven %s" % command, help_text)


def section(page_text, heading):
    """The text of one section of a rendered manual page."""
    return re.split(r"(?m)^[A-Z][A-Z ]*$", page_text.split("\n%s\n" % heading, 1)[1], maxsplit=1)[0]


def variables_in(text):
    return set(re.findall(r"MORVEN_[A-Z_]*[A-Z]", text))


def options_in(text):
    return set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", text))


def documented_variables():
    """The variables of docs/automation.md's table and the drive variable of docs/host.md."""
    with open(os.path.join(SOURCE_DIR, "docs", "automation.md"), encoding="utf-8") as f:
        automation = f.read()
    table = automation.split("## Variables")[1].split("\n## ")[0]
    variables = set(re.findall(r"(?m)^\| `(MORVEN_[A-Z_]+)", table))
    with open(os.path.join(SOURCE_DIR, "docs", "host.md"), encoding="utf-8") as f:
        if "MORVEN_DRIVE_X" in f.read():
            variables.add("MORVEN_DRIVE_X")
    return variables


def documented_exit_codes():
    with open(os.path.join(SOURCE_DIR, "docs", "automation.md"), encoding="utf-8") as f:
        table = f.read().split("## Exit codes")[1]
    return set(re.findall(r"(?m)^\| (\d+) \|", table))


if __name__ == "__main__":
    unittest.main(verbosity=2)
