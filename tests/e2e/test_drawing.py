"""Drawing end to end: colours, pixels, lines and shapes with their GDI edges, pens,
brushes and hatches, flood fill, graphic text and fonts, the STARTPAINT block, the
clipboard text, and the errors of the family. Pictures are checked pixel by pixel in
the snapshot of the main window's client area (PNG, read with Pillow)."""
from harness import main
from interp import show
from pictures import BLACK, BLUE, GREEN, RED, WHITE, PictureTestCase, value


class DrawingTest(PictureTestCase):
    def test_colour_values_and_the_pixel_function(self):
        cases = [
            # (label, statements, pixel, expected colour, expected @GETPIXEL text)
            ("packed red", ["PSET 5,5,31"], (5, 5), RED, "31"),
            ("packed white", ["PSET 5,5,32767"], (5, 5), WHITE, "32767"),
            ("lowest red step", ["PSET 5,5,1"], (5, 5), (15, 0, 0), "1"),
            ("lowest blue step", ["PSET 5,5,1024"], (5, 5), (0, 0, 15), "1024"),
            ("true colour red", ["TRUECOLOR 1", "PSET 5,5,255"], (5, 5), RED, "255"),
            ("true colour blue", ["TRUECOLOR 1", "PSET 5,5,16711680"], (5, 5), BLUE, str(0xFF0000)),
            ("rgb read packed", ["TRUECOLOR 1", "PSET 5,5,3302600", "TRUECOLOR 0"], (5, 5), (200, 100, 50), "6553"),
        ]
        for label, statements, point, colour, number in cases:
            with self.subTest(label):
                result, image = self.picture(statements + value("@GETPIXEL(5,5)"))
                self.assertEqual(image.getpixel(point), colour)
                self.assertEqual(self.shown(result), [number])

    def test_a_point_outside_the_picture_is_the_invalid_colour(self):
        result, _ = self.picture(value("@GETPIXEL(-1,5)") + value("@GETPIXEL(5,9999)") +
                                 ["TRUECOLOR 1"] + value("@GETPIXEL(-1,5)"))
        self.assertEqual(self.shown(result), ["32767", "32767", "-1"])

    def test_shapes_exclude_their_right_and_bottom_edge(self):
        _, image = self.picture([
            "BRUSH 1,31", "RECTANGLE 10,10-20,20",            # black pen, red fill
            "LINE 30,30-40,30",                               # the end point is not drawn
            "PEN 5,1,0", "RECTANGLE 50,10-60,20",             # no pen: the fill stops short
            "PEN 0,1,0", "ELLIPSE 100,10-141,51",
        ])
        self.assertPixels(image, {
            (10, 10): BLACK, (19, 19): BLACK, (20, 20): WHITE, (20, 15): WHITE, (15, 15): RED,
            (30, 30): BLACK, (39, 30): BLACK, (40, 30): WHITE,
            (50, 10): RED, (58, 18): RED, (59, 15): WHITE, (55, 19): WHITE,
            (100, 30): BLACK, (140, 30): BLACK, (120, 10): BLACK, (120, 50): BLACK, (141, 30): WHITE,
            (120, 30): RED, (101, 11): WHITE, (139, 49): WHITE,
        })

    def test_coordinates_far_outside_are_clipped(self):
        _, image = self.picture([
            "LINE -2000000000,10-2000000000,10", "PEN 1,1,0", "LINE 5,-2000000000-5,2000000000",
            "PEN 0,40,31", "ELLIPSE -2000000000,-2000000000-2000000000,2000000000",
            "BRUSH 1,992", "PIE -2000000000,100-2000000000,2000000000;0,0;1,0",
        ])
        self.assertEqual(image.getpixel((200, 10)), BLACK)

    def test_pies_arcs_and_chords_run_counter_clockwise_between_their_radials(self):
        # The quarter from the right radial (east) counter-clockwise to the top (north).
        _, image = self.picture([
            "BRUSH 1,31", "PIE 10,10-111,111;200,60;60,0",
            "BRUSH 1,992", "CHORD 150,10-251,111;60,60;200,200",  # west to south: lower left
            "ARC 260,10-361,111;400,60;400,60",                   # equal radials: the whole ellipse
        ])
        self.assertPixels(image, {
            (80, 40): RED, (40, 40): WHITE, (40, 80): WHITE, (80, 80): WHITE,
            (60, 60): BLACK,  # the centre, where the pie's two radii meet
            (165, 85): GREEN, (175, 70): WHITE, (230, 40): WHITE, (200, 60): WHITE,
            (260, 60): BLACK, (360, 60): BLACK, (310, 10): BLACK, (310, 60): WHITE,
        })

    def test_hatches_repeat_every_eight_pixels_from_the_origin(self):
        for style, label in [(2, "horizontal"), (3, "vertical"), (4, "forward"), (5, "backward"), (6, "cross"),
                             (7, "diagonal cross")]:
            with self.subTest(label):
                _, image = self.picture(["PEN 5,1,0", "BRUSH %d,31" % style, "RECTANGLE 0,0-100,100"])
                block = [[image.getpixel((x, y)) for x in range(8, 16)] for y in range(8, 16)]
                for y in range(8, 40):
                    for x in range(8, 40):
                        self.assertEqual(image.getpixel((x, y)), block[y % 8][x % 8], (x, y))
                colours = {c for row in block for c in row}
                self.assertEqual(colours, {RED, WHITE})

    def test_brush_styles(self):
        _, image = self.picture([
            "BRUSH 0,31", "RECTANGLE 10,10-30,30",      # hollow
            "BRUSH 1,31", "BRUSH -1,992", "RECTANGLE 40,10-60,30",  # keeps solid, new colour
            "BRUSH 2,31", "BRUSH -1,31744", "RECTANGLE 70,10-150,90",  # keeps the hatch
        ])
        self.assertPixels(image, {(20, 20): WHITE, (10, 20): BLACK, (50, 20): GREEN})
        colours = {image.getpixel((x, y)) for x in range(72, 148) for y in range(12, 88)}
        self.assertEqual(colours, {BLUE, WHITE})

    def test_thin_pen_styles_dash_along_the_line(self):
        patterns = {1: [18, 6], 2: [3, 3], 3: [9, 6, 3, 6], 4: [9, 3, 3, 3, 3, 3]}
        for style, pattern in patterns.items():
            with self.subTest(style=style):
                _, image = self.picture(["TEXTCOLOR 0,31", "PEN %d,1,0" % style, "LINE 0,50-200,50"])
                runs, x = [], 0
                while x < 96:
                    colour = image.getpixel((x, 50))
                    n = 0
                    while x < 200 and image.getpixel((x, 50)) == colour:
                        n += 1
                        x += 1
                    runs.append((colour, n))
                # Drawn in the pen's colour, gaps in the background colour (opaque).
                expected = [(BLACK if i % 2 == 0 else RED, n) for i, n in enumerate(pattern)]
                self.assertEqual(runs[:len(pattern)], expected)

    def test_wide_and_inside_frame_pens(self):
        _, image = self.picture(["PEN 0,9,31", "RECTANGLE 20,20-80,80", "PEN 6,9,992", "RECTANGLE 120,20-180,80"])
        # The centred pen reaches outside the box; inside-frame stays within it.
        self.assertPixels(image, {(17, 50): RED, (20, 50): RED, (23, 50): RED, (50, 50): WHITE,
                                  (119, 50): WHITE, (120, 50): GREEN, (128, 50): GREEN, (179, 50): GREEN,
                                  (180, 50): WHITE, (150, 50): WHITE})

    def test_flood_fill_stops_at_the_border_colour(self):
        _, image = self.picture([
            "BRUSH 0,0", "RECTANGLE 10,10-60,60", "LINE 10,35-60,35",
            "BRUSH 1,31", "FLOODFILL 30,20,0",
            "FLOODFILL 10,10,0",  # on the border: nothing
        ])
        self.assertPixels(image, {(30, 20): RED, (11, 11): RED, (58, 34): RED, (30, 40): WHITE, (30, 35): BLACK,
                                  (5, 5): WHITE, (10, 10): BLACK})

    def test_graphic_text_in_a_font(self):
        result, image = self.picture([
            'CREATEFONT "Arial",-20,0,1,0,0', "TEXTCOLOR 31,-1", 'TEXTOUT 10,10,"MMMM"',
            'CREATEFONT "Courier New",-20,0,0,0,0', "TEXTCOLOR 992,31744", 'TEXTOUT 10,50,"ii"',
        ] + show("%{FONTHANDLE}"))
        top = [image.getpixel((x, y)) for x in range(10, 80) for y in range(10, 32)]
        self.assertIn(RED, top)
        self.assertNotIn(BLUE, top)  # transparent background
        bottom = [image.getpixel((x, y)) for x in range(10, 34) for y in range(50, 72)]
        self.assertIn(GREEN, bottom)
        self.assertIn(BLUE, bottom)  # opaque background behind the cells
        self.assertNotEqual(self.shown(result), ["0"])

    def test_font_families_go_to_the_string_list(self):
        result, _ = self.picture(['LISTADD "vorher"', "DECLARE I%", "DECLARE N%", "ENUMFONTS", "LET I% = 0",
                                  "LET N% = %{LISTLAST}", "INC N%", "WHILE @LT(I%,N%)"] + show("@LISTRESULT(I%)") +
                                 ["INC I%", "WEND"])
        families = self.shown(result)
        self.assertEqual(families[0], "vorher")  # the list is not cleared first
        for face in ["Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans"]:
            self.assertIn(face, families)

    def test_startpaint(self):
        # The main window's handle redirects nothing; another window takes the drawing
        # away from the main window (and its BackingBitmap).
        _, image = self.picture([
            "DECLARE D&", "STARTPAINT %{MAINWINDOW}", "BRUSH 1,31", "RECTANGLE 10,10-30,30", "ENDPAINT",
            'LET D& = @CREATEDIALOG(0,"Zweites",20,20,200,150)', "STARTPAINT D&", "RECTANGLE 50,10-70,30", "ENDPAINT",
            # A control shows what is drawn on it over its own picture; its context has
            # its own objects until the program selects its own.
            "DECLARE S&", 'LET S& = @STATIC(%{MAINWINDOW},"",200,100,100,60)', "STARTPAINT S&",
            "RECTANGLE 5,5-25,25", "BRUSH 1,992", "RECTANGLE 40,5-60,25", "ENDPAINT",
            "REPAINT", "PRINT",
        ])
        self.assertPixels(image, {(20, 20): RED, (60, 20): WHITE, (215, 115): WHITE, (205, 105): BLACK,
                                  (250, 115): GREEN, (240, 105): BLACK, (280, 140): WHITE})

    def test_errors_of_the_family(self):
        cases = [
            ("no window", ["BRUSH 1,31"], "Der Befehl setzt ein Fenster vorraus!"),
            ("nested block", ["PLACEWINDOW 0,0-200,200", "STARTPAINT 0", "STARTPAINT 0"],
             "Zwischen STARTPAINT/ENDPAINT verboten: STARTPAINT"),
            ("end without block", ["ENDPAINT"], "STARTPAINT fehlt!"),
            ("font families into a full list",
             ["PLACEWINDOW 0,0-200,200", "DECLARE I%", "LET I% = 0", "WHILE @LT(I%,32767)", 'LISTADD "x"', "INC I%",
              "WEND", 'LISTADD "y"', "ENUMFONTS"], "Zu viele Elemente!"),
        ]
        for label, statements, message in cases:
            with self.subTest(label):
                caption, _ = self.error(statements)
                self.assertEqual(caption, message)

    def test_clipboard_text(self):
        result, _ = self.picture(show("@CLIPTEXT()") + ['CLIPTEXT "abc"'] + show("@CLIPTEXT()") +
                                 ["CLIPTEXT 42"] + show("@CLIPTEXT()") + ["CLIPCLEAR"] + show("@CLIPTEXT()"))
        self.assertEqual(self.shown(result), ["", "abc", "42", ""])


if __name__ == "__main__":
    main()
