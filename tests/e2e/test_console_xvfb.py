"""A real window: morvrun on an X server (Xvfb, started here on a free display) with
Qt's xcb platform. The test waits until the window shows the program's text, box and
colours on the X screen, checks a screenshot of it against the run's own snapshot,
and presses a real key (XTEST) to end the program's wait."""
from harness import main
from test_console import PALETTE, Png, rgb
from xserver import DEADLINE, X, XServerTestCase

PROGRAM = """\
PLACEWINDOW 0,0-640,480
COLOR 12,14
PRINT "Farbe"
COLOR 0,15
TBOX 3,2-6,20;1
PRINT "Kasten"
WAITKEY
END
"""


class RealWindow(XServerTestCase):
    def test_window_on_the_x_server(self):
        program = self.assemble(PROGRAM)
        snapshot = self.path("snap.png")
        yellow, red = rgb(PALETTE[14]), rgb(PALETTE[12])
        width, height = 632, 434

        def program_picture():
            window = self.main_window()
            if window is None:
                return None
            pixels = self.client_pixels(window, width, height)
            box_line = pixels[2 * 13 + 6][5 * 8]  # the upper of the double lines
            return (window, pixels) if pixels[0][0] == yellow and box_line == (0, 0, 0) else None

        with self.running(program, {"MORVEN_SNAPSHOT": snapshot}) as proc:
            window, pixels = self.wait_for(proc, program_picture, "the window never showed the program's picture")
            # "Farbe": red text on yellow cells, white beyond.
            cells = {p for row in pixels[0:13] for p in row[0:5 * 8]}
            self.assertIn(red, cells)
            self.assertEqual(pixels[5][6 * 8 + 4], (255, 255, 255))

            # A real key press ends the wait.
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.press_key("a")
            out, err = proc.communicate(timeout=DEADLINE)
        self.assertEqual(proc.returncode, 0, err)
        # What the X server showed is the run's own picture of the client area.
        png = Png(snapshot)
        self.assertEqual((png.width, png.height), (width, height))
        differing = sum(1 for y in range(height) for x in range(width) if png.pixel(x, y) != pixels[y][x])
        self.assertEqual(differing, 0)


if __name__ == "__main__":
    main()
