"""Printing end to end: print jobs written as PDF files (MORVEN_PRINTER=pdf:DIR),
rendered with pdftoppm and read back with pdftotext. The page coordinate system, the
drawing commands' scale on the page, BMP files on the page, screen and window copies,
file names and the print event, every message of the family, and a fatal error in the
middle of a job."""
import os

from harness import main
from interp import ListingTestCase
from printing_env import (AREA_INCHES, WHITE, is_dark, is_red, page_count, pdf_files, render, words)

RED = 31  # the packed colour value of pure red


class PrintingTest(ListingTestCase):
    def print_run(self, lines, env=None, script=None):
        """Runs the statements with PDF files going to <scratch>/out; returns the Result."""
        full_env = {"MORVEN_PRINTER": "pdf:out"}
        full_env.update(env or {})
        return self.run_listing("\n".join(["DECLARE SHOW$"] + lines) + "\n", env=full_env, script=script)

    def out(self, name):
        return os.path.join(self.dir, "out", name)

    def printed(self, lines, name="001-DruckSeite.pdf", env=None):
        result = self.print_run(lines, env=env)
        self.assertExit(result, 0)
        self.assertEqual([b for b in result.boxes], [], result)
        self.assertTrue(os.path.exists(self.out(name)), (pdf_files(self.path("out")), result))
        return result, self.out(name)

    def test_the_page_coordinate_system_spans_7_and_a_third_by_11_inches(self):
        # Shapes are scaled by 10: (640, 960) is the page's far corner (6400, 9600).
        _, pdf = self.printed(["STARTPRINT", "PEN 0,1,0", "LINE 0,0-640,960",
                               "PEN 5,1,0", "BRUSH 1,%d" % RED, "RECTANGLE 320,480-640,960", "ENDPRINT"])
        dpi = 60
        image = render(pdf, 1, dpi, self.path("page"))
        w, h = AREA_INCHES[0] * dpi, AREA_INCHES[1] * dpi  # 440 x 660 pixels
        for t in (0.02, 0.25, 0.5, 0.75):
            x, y = round(w * t), round(h * t)
            self.assertTrue(any(is_dark(image.getpixel((x + dx, y))) for dx in (-1, 0, 1)), (t, x, y))
        # The line ends at the area's corner, the red quarter fills it to the corner.
        self.assertEqual(image.getpixel((round(w) + 6, round(h) + 6)), WHITE)
        self.assertTrue(is_red(image.getpixel((round(w * 0.75), round(h * 0.75)))))
        for x, y in ((w / 2 + 3, h / 2 + 3), (w - 3, h - 3)):
            self.assertTrue(is_red(image.getpixel((round(x), round(y)))), (x, y))
        for x, y in ((w / 2 - 4, h * 0.75), (w * 0.75, h / 2 - 4), (w + 4, h * 0.75), (w * 0.75, h + 4)):
            self.assertEqual(image.getpixel((round(x), round(y))), WHITE, (x, y))

    def test_graphic_text_is_found_at_its_logical_position(self):
        _, pdf = self.printed(["STARTPRINT", 'CREATEFONT "Arial",-30,0,1,0,0', 'TEXTOUT 100,200,"Rechnung"',
                               'CREATEFONT "Times New Roman",-20,0,0,0,0', 'TEXTOUT 320,480,"Mitte"', "ENDPRINT"])
        found = {w: (x, y) for w, x, y in words(pdf)}
        points_per_unit = AREA_INCHES[0] * 72 / 6400
        for word, (x, y) in (("Rechnung", (1000, 2000)), ("Mitte", (3200, 4800))):
            self.assertIn(word, found)
            self.assertAlmostEqual(found[word][0], x * points_per_unit, delta=3)
            # The text's cell starts at y; its letters a little below.
            self.assertGreaterEqual(found[word][1], y * points_per_unit - 1)
            self.assertLess(found[word][1], y * points_per_unit + 12)

    def test_pages_names_numbers_and_the_print_event(self):
        result = self.print_run(['STARTPRINT "Liste 1/2"', 'TEXTOUT 10,10,"eins"', "NEWPAGE", 'TEXTOUT 10,10,"zwei"',
                                 "NEWPAGE", "ENDPRINT",
                                 "STARTPRINT", "ENDPRINT",
                                 # a job still open is finished before the next one starts
                                 'STARTPRINT "A"', 'STARTPRINT "B"', "ENDPRINT"])
        self.assertExit(result, 0)
        self.assertEqual(pdf_files(self.path("out")),
                         ["001-Liste 1_2.pdf", "002-DruckSeite.pdf", "003-A.pdf", "004-B.pdf"])
        self.assertEqual(result.of_kind("print"), [
            {"event": "print", "document": "Liste 1/2", "pages": 3, "destination": self.out("001-Liste 1_2.pdf")},
            {"event": "print", "document": "DruckSeite", "pages": 1, "destination": self.out("002-DruckSeite.pdf")},
            {"event": "print", "document": "A", "pages": 1, "destination": self.out("003-A.pdf")},
            {"event": "print", "document": "B", "pages": 1, "destination": self.out("004-B.pdf")},
        ])
        first = self.out("001-Liste 1_2.pdf")
        self.assertEqual(page_count(first), 3)
        self.assertEqual([w for w, _, _ in words(first, 2)], ["zwei"])

    def test_a_bmp_file_is_printed_at_ten_times_its_place_and_size(self):
        from PIL import Image
        Image.new("RGB", (64, 32), (255, 0, 0)).save(self.path("logo.bmp"))
        _, pdf = self.printed(["STARTPRINT", 'LOADBMP "logo.bmp",320,480;0',
                               'LOADSIZEDBMP "logo.bmp",0,0-320,48;0', "ENDPRINT"])
        dpi = 60
        image = render(pdf, 1, dpi, self.path("page"))
        per_unit = AREA_INCHES[0] * dpi / 6400
        # LOADBMP: logical (3200, 4800), 640 x 320; LOADSIZEDBMP: (0, 0), 3200 x 480.
        for x, y in ((3200 + 20, 4800 + 20), (3200 + 620, 4800 + 300), (20, 20), (3180, 460)):
            self.assertTrue(is_red(image.getpixel((round(x * per_unit), round(y * per_unit)))), (x, y))
        for x, y in ((3200 - 60, 4800 + 100), (3200 + 700, 4800 + 100), (3200 + 100, 4800 + 380), (3260, 100)):
            self.assertEqual(image.getpixel((round(x * per_unit), round(y * per_unit))), WHITE, (x, y))

    def test_a_screen_copy_prints_the_rectangle_at_its_place_in_window_units(self):
        result, pdf = self.printed(["CLS", "BRUSH 1,%d" % RED, "PEN 5,1,0", "RECTANGLE 0,0-640,480",
                                    "SCREENCOPY 10,10-20,20"], name="001-ScreenCopy.pdf")
        self.assertEqual(result.of_kind("print")[0]["document"], "ScreenCopy")
        dpi = 300
        image = render(pdf, 1, dpi, self.path("page"))
        # The window's width (640) fills the area's width: the piece is 11 x 11 units at (10, 10).
        per_unit = AREA_INCHES[0] * dpi / 640
        for x, y in ((11, 11), (20.5, 20.5), (15, 15)):
            self.assertTrue(is_red(image.getpixel((round(x * per_unit), round(y * per_unit)))), (x, y))
        for x, y in ((9, 15), (22, 15), (15, 9), (15, 22)):
            self.assertEqual(image.getpixel((round(x * per_unit), round(y * per_unit))), WHITE, (x, y))

    def test_a_window_copy_of_a_tall_window_fills_the_page_height(self):
        _, pdf = self.printed(["PLACEWINDOW 0,0-300,600", "CLS", "BRUSH 1,%d" % RED, "PEN 5,1,0",
                               "RECTANGLE 0,0-400,700", "WINCOPY %{MAINWINDOW}"], name="001-WindowCopy.pdf")
        dpi = 60
        image = render(pdf, 1, dpi, self.path("page"))
        # Extent 400 x 600: the 300 x 600 window covers 3/4 of the width and the height.
        w, h = AREA_INCHES[0] * dpi * 300 / 400, AREA_INCHES[1] * dpi
        self.assertTrue(is_red(image.getpixel((round(w / 2), round(h / 2)))))
        for x, y in ((w - 3, h / 2), (w / 2, h - 3), (3, 3)):
            self.assertNotEqual(image.getpixel((round(x), round(y))), WHITE, (x, y))
        for x, y in ((w + 4, h / 2), (w / 2, h + 4)):
            self.assertEqual(image.getpixel((round(x), round(y))), WHITE, (x, y))

    def test_messages(self):
        during = "W\xe4hrend der Druckausgabe verboten: "
        missing = "STARTPRINT fehlt!"
        no_printer = "Drucken ist nicht m\xf6glioch!"
        self.write("blocker", "a file where the directory should be")
        cases = [
            # (label, statements, environment, caption of the first box)
            ("new page without a job", ["NEWPAGE"], {}, missing),
            ("end without a job", ["ENDPRINT"], {}, missing),
            ("text output", ["STARTPRINT", 'PRINT "x"'], {}, during + "PRINT"),
            ("console input", ["DECLARE L$", "STARTPRINT", "INPUT L$"], {}, during + "INPUT"),
            ("clear screen", ["STARTPRINT", "CLS"], {}, during + "CLS"),
            ("screen copy", ["STARTPRINT", "SCREENCOPY"], {}, during + "SCREENCOPY"),
            ("window copy", ["STARTPRINT", "WINCOPY %{MAINWINDOW}"], {}, during + "WINCOPY"),
            ("paint block", ["STARTPRINT", "STARTPAINT %{MAINWINDOW}"], {}, during + "STARTPAINT"),
            ("print inside a paint block", ["CLS", "STARTPAINT %{MAINWINDOW}", "STARTPRINT"], {},
             "Zwischen STARTPAINT/ENDPAINT verboten: STARTPRINT"),
            ("no printer", ["STARTPRINT"], {"MORVEN_PRINTER": "none"}, no_printer),
            ("unwritable directory", ["SCREENCOPY"], {"MORVEN_PRINTER": "pdf:blocker/out"}, no_printer),
            ("no such queue", ["STARTPRINT"], {"MORVEN_PRINTER": "NoSuchQueue", "CUPS_SERVER": self.path("no.sock")},
             no_printer),
            ("no default queue", ["CLS", "SCREENCOPY"], {"MORVEN_PRINTER": "", "CUPS_SERVER": self.path("no.sock")},
             no_printer),
            ("invalid window", ["CLS", "WINCOPY 12345"], {}, "Ung\xfcltiges Fenster-Handle!"),
            ("empty screen copy", ["CLS", "SCREENCOPY 20,20-10,10"], {}, "Fehler bei der HardCopy!"),
        ]
        for label, statements, env, caption in cases:
            with self.subTest(label):
                result = self.print_run(statements, env=env)
                self.assertExit(result, 0)
                self.assertTrue(result.boxes, result)
                self.assertEqual(result.boxes[0]["caption"], caption, result)

    def test_without_the_cups_library(self):
        """libcups is loaded at the first job for a queue: without it there are no
        queues (one note names the library), while PDF files print as ever."""
        no_cups = self.without_libraries("libcups.so.2")
        for printer in ["Office", ""]:
            with self.subTest(printer=printer):
                result = self.print_run(["STARTPRINT", "STARTPRINT"], env=dict(no_cups, MORVEN_PRINTER=printer))
                self.assertExit(result, 0)
                self.assertEqual(result.boxes[0]["caption"], "Drucken ist nicht m\xf6glioch!", result)
                notes = [line for line in result.stderr.decode().splitlines() if "libcups.so.2" in line]
                self.assertEqual(len(notes), 1, result.stderr)
                self.assertIn("there are no printer queues", notes[0])
        result, _ = self.printed(["STARTPRINT", "ENDPRINT"], env=no_cups)
        self.assertEqual(result.stderr, b"")

    def test_a_failed_copy_still_ends_its_job(self):
        result = self.print_run(["CLS", "SCREENCOPY 20,20-10,10", 'PRINT "weiter"'])
        self.assertExit(result, 0)
        self.assertEqual(result.boxes[0]["caption"], "Fehler bei der HardCopy!")
        self.assertEqual(result.of_kind("print"), [{"event": "print", "document": "ScreenCopy", "pages": 1,
                                                    "destination": self.out("001-ScreenCopy.pdf")}])
        self.assertEqual(page_count(self.out("001-ScreenCopy.pdf")), 1)

    def test_a_fatal_error_in_the_middle_of_a_job_leaves_the_pages_drawn_so_far(self):
        result = self.print_run(['STARTPRINT "Abbruch"', 'TEXTOUT 10,10,"erste"', "NEWPAGE",
                                 'TEXTOUT 10,10,"zweite"', 'PRINT "nicht erlaubt"', 'TEXTOUT 10,50,"nie"'])
        self.assertExit(result, 0)
        self.assertEqual(result.boxes[0]["caption"], "W\xe4hrend der Druckausgabe verboten: PRINT")
        pdf = self.out("001-Abbruch.pdf")
        self.assertEqual(result.of_kind("print"),
                         [{"event": "print", "document": "Abbruch", "pages": 2, "destination": pdf}])
        self.assertEqual(page_count(pdf), 2)
        self.assertEqual([w for w, _, _ in words(pdf, 1)], ["erste"])
        self.assertEqual([w for w, _, _ in words(pdf, 2)], ["zweite"])
        self.assertEqual(pdf_files(self.path("out")), ["001-Abbruch.pdf"])

    def test_a_run_closed_while_a_job_is_open_prints_its_page(self):
        # Nobody presses the key: the run ends as if the window were closed.
        result = self.print_run(['STARTPRINT "Warten"', 'TEXTOUT 10,10,"offen"', "WAITKEY"])
        self.assertExit(result, 255)
        pdf = self.out("001-Warten.pdf")
        self.assertEqual(result.of_kind("print"),
                         [{"event": "print", "document": "Warten", "pages": 1, "destination": pdf}])
        self.assertEqual([w for w, _, _ in words(pdf, 1)], ["offen"])


if __name__ == "__main__":
    main()
