"""The example programs run headless and give their results."""
import os
import shutil
import subprocess

from PIL import Image

from harness import MorvenTestCase, main
from odbc_env import odbc_environment
from printing_env import AREA_INCHES, WHITE, page_count, render

SOURCE = os.environ.get("MORVEN_SOURCE_DIR", ".")
EXAMPLES = os.path.join(SOURCE, "examples")


class Examples(MorvenTestCase):
    def run_example(self, name):
        with open(os.path.join(EXAMPLES, name), encoding="utf-8") as f:
            result = self.run_listing(f.read())
        self.assertExit(result, 0)
        return [(b["caption"], b["text"]) for b in result.boxes]

    def test_hello(self):
        with open(os.path.join(EXAMPLES, "hello.mva"), encoding="utf-8") as f:
            listing = f.read()
        screen = self.path("screen.txt")
        result = self.run_listing(listing, script="key 13\n", env={"MORVEN_SCREEN_TEXT": screen})
        self.assertExit(result, 0)
        with open(screen, encoding="utf-8") as f:
            lines = f.read().split("\n")
        self.assertEqual(lines[0].rstrip(), " MORVEN f\u00fcr Linux")
        self.assertEqual(lines[4].rstrip(), "    Hallo, Welt!")
        self.assertEqual(lines[6].rstrip(), "     Bitte eine Taste dr\u00fccken.")
        # Without the key the headless run ends as if the window was closed; with time
        # passing it ends by itself when its timer fires.
        self.assertExit(self.run_listing(listing), 255)
        self.assertExit(self.run_listing(listing, script="wait 60000\n", env={"MORVEN_VIRTUAL_CLOCK": "1"}), 0)

    def test_run_sh_without_a_display_shows_what_the_window_would_have_shown(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "MORVEN_HEADLESS")}
        proc = subprocess.run([os.path.join(SOURCE, "run.sh"), os.path.join(EXAMPLES, "hello.mva")],
                              capture_output=True, env=env, timeout=600)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        screen = proc.stdout.decode().splitlines()
        self.assertEqual(screen[0], " MORVEN f\u00fcr Linux")
        self.assertIn("    Hallo, Welt!", screen)
        self.assertEqual(screen[-1], "     Bitte eine Taste dr\u00fccken.")
        errors = proc.stderr.decode()
        self.assertIn('{"event":"exit","code":0}', errors)
        self.assertIn("run.sh: no display, so the program ran headless (exit code 0); its text screen at the end:",
                      errors)

    def test_primes(self):
        self.assertEqual(self.run_example("primes.mva"), [
            ("Sieb", "Primzahlen bis 50: 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47"),
            ("Fakult\u00e4t", "10! = 3628800"),
            ("Funktionen", "3\u00b2 + 4\u00b2 = 25"),
        ])

    def test_form(self):
        # A person's session: typing with Tab between the fields, Enter for the default
        # button, a check box, a list selection, the delete button, and Escape.
        with open(os.path.join(EXAMPLES, "form.mva"), encoding="utf-8") as f:
            listing = f.read()
        script = "\n".join([
            "type Meier", "key 9", "type Kiel", "control 1004 check 1", "key 13",
            "type Albers\\tBonn\\r", "type Zander\\tUlm\\r",
            "control 1008 select 2", "control 1006 click",
            "type \\xC4rger\\tEssen\\r",
            # the menu: search with the input box, pick from the list box dialog, delete
            "menu 11", "text-answer \u00e4r", "control 1006 click",
            "menu 12", "text-answer Meier, Kiel *", "menu 21", "answer OK",
            "key 27"]) + "\n"
        result = self.run_listing(listing, script=script)
        self.assertExit(result, 0)
        with open(self.path("KUNDEN.TXT"), encoding="cp1252", newline="") as f:
            self.assertEqual(f.read().split("\r\n"), ["Albers, Bonn", "Meier, Kiel *", ""])
        dialogs = [(e["kind"], e["title"], e["result"]) for e in result.events if e["event"] == "dialog"]
        self.assertEqual(dialogs, [("input", "Suchen", "\u00e4r"), ("list", "Kunden", "Meier, Kiel *")])
        self.assertEqual([b["caption"] for b in result.boxes], ["Info"])

    def test_melody(self):
        os.makedirs(self.path("examples"))
        shutil.copy(os.path.join(EXAMPLES, "chime.wav"), self.path("examples"))
        with open(os.path.join(EXAMPLES, "melody.mva"), encoding="utf-8") as f:
            result = self.run_listing(f.read(), env={"MORVEN_VIRTUAL_CLOCK": "1"})
        self.assertExit(result, 0)
        sounds = [e.get("kind", "beep") for e in result.events if e["event"] in ("sound", "beep")]
        # a program change, 27 notes on and off, three chord notes on and off, the beep,
        # the tone, the wave file (found: no default sound after it)
        self.assertEqual(sounds, ["midi"] * (1 + 27 * 2 + 6) + ["beep", "tone", "wave"])
        self.assertEqual(result.stderr, b"")

    def test_chart(self):
        with open(os.path.join(EXAMPLES, "chart.mva"), encoding="utf-8") as f:
            listing = f.read()
        snapshot = self.path("snap.png")
        result = self.run_listing(listing, script="key 13\n", env={"MORVEN_SNAPSHOT": snapshot})
        self.assertExit(result, 0)
        saved = Image.open(self.path("UMSATZ.BMP")).convert("RGB")
        self.assertEqual(saved.size, (560, 380))
        shown = Image.open(snapshot).convert("RGB").crop((0, 0, 560, 380))
        self.assertEqual(list(saved.getdata()), list(shown.getdata()))
        # January (42) missed the target: red hatch; December (90) blue; above it white.
        def colours(x0, y0, x1, y1):
            return {saved.getpixel((x, y)) for x in range(x0, x1) for y in range(y0, y1)}
        self.assertIn((255, 0, 0), colours(66, 230, 94, 348))
        self.assertIn((0, 0, 255), colours(506, 82, 534, 348))
        self.assertEqual(colours(506, 77, 534, 80), {(255, 255, 255)})

    def test_invoice(self):
        with open(os.path.join(EXAMPLES, "invoice.mva"), encoding="utf-8") as f:
            listing = f.read()
        os.mkdir(self.path("examples"))
        shutil.copy(os.path.join(EXAMPLES, "logo.bmp"), self.path("examples/logo.bmp"))
        result = self.run_listing(listing, env={"MORVEN_PRINTER": "pdf:out"})
        self.assertExit(result, 0)
        pdf = self.path("out/001-Rechnung 2026-0815.pdf")
        self.assertEqual(result.of_kind("print"), [{"event": "print", "document": "Rechnung 2026-0815", "pages": 1,
                                                    "destination": pdf}])
        self.assertEqual(page_count(pdf), 1)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
        for line in ("B\xfcrobedarf Morven", "Kopierpapier A4, 500 Bl.", "Netto         468.80",
                     "MwSt. 19 %    89.07", "Gesamt EUR    557.87"):
            self.assertIn(line, text)
        # The logo: 96 x 48 pixels at (40, 40), ten times as large on the page.
        dpi = 60
        page = render(pdf, 1, dpi, self.path("page"))
        per_unit = AREA_INCHES[0] * dpi / 640
        # (The PDF may keep pictures compressed with loss: colours within a few steps.)
        for (x, y), colour in (((47, 47), (0, 64, 160)), ((130, 63), (200, 30, 30))):
            shown = page.getpixel((round(x * per_unit), round(y * per_unit)))
            self.assertTrue(all(abs(a - b) <= 16 for a, b in zip(shown, colour)), (x, y, shown))
        self.assertEqual(page.getpixel((round(37 * per_unit), round(63 * per_unit))), WHITE)

    def run_sql_report(self, connection_args=()):
        """Runs the report example (SQLite's kunden.db without arguments); returns the
        text screen's first lines and SQL.DAT."""
        with open(os.path.join(EXAMPLES, "sql_report.mva"), encoding="utf-8") as f:
            listing = f.read()
        screen = self.path("screen.txt")
        env = dict(odbc_environment(self.path("odbc")), MORVEN_SCREEN_TEXT=screen)
        result = self.run_listing(listing, script="key 13\n", env=env, args=connection_args)
        self.assertExit(result, 0)
        self.assertEqual(result.boxes, [])
        with open(screen, encoding="utf-8") as f:
            lines = [line.rstrip() for line in f.read().split("\n")]
        with open(self.path("SQL.DAT"), "rb") as f:
            return lines[:len(SQL_REPORT_SCREEN)], f.read()

    def test_wrong_total_shows_the_mistake_the_walk_through_finds(self):
        # docs/debugging.md finds why the total is too low; with its fix the five items
        # add up.
        with open(os.path.join(EXAMPLES, "wrong_total.mva"), encoding="utf-8") as f:
            listing = f.read()
        for text, total in ((listing, "468.80"), (listing.replace("@LT(I%,N%)", "@LT(I%,@ADD(N%,1))"), "476.76")):
            result = self.run_listing(text)
            self.assertExit(result, 0)
            self.assertEqual([(b["caption"], b["text"]) for b in result.boxes], [("Bestellung", "Summe: %s EUR" % total)])

    def test_sql_report(self):
        self.assertEqual(self.run_sql_report(), (SQL_REPORT_SCREEN, SQL_REPORT_FILE))


SQL_REPORT_SCREEN = [
    "Kundenbericht",
    "",
    "nr         |name                 |ort          |plz        |seit       |",
    "-" * 72,
    "3          |B\u00e4ckerei Albers      |Bonn         |53111      |NULL       |",
    "1          |M\u00fcller & S\u00f6hne       |M\u00fcnchen      |80331      |1998-04-01 |",
    "2          |Stra\u00dfenbau Nord      |Hamburg      |20095      |2003-11-15 |",
    "4          |Zander Elektro       |Hamburg      |22769      |2011-06-30 |",
    "",
    "Kunden: 4",
    "",
    "1 S\u00e4tze bearbeitet!",
    "",
    "SQL.DAT: 2 Kunden aus Hamburg",
    "",
    "Bitte eine Taste dr\u00fccken.",
]
SQL_REPORT_FILE = (b'"name";"plz";"seit";\r\n"Stra\xdfenbau Nord";"20095";"2003-11-15";\r\n'
                   b'"Zander Elektro";"22769";"2011-06-30";\r\n')


if __name__ == "__main__":
    main()
