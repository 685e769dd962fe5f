"""Helpers of the picture tests: a run's snapshot of the main window's client area as
a Pillow image, pixel checks, and numbers functions hand back."""
from PIL import Image

from interp import ListingTestCase, show

WHITE, BLACK, RED, GREEN, BLUE = (255, 255, 255), (0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255)
# A window with room to draw; the client area starts at the snapshot's (0, 0).
WINDOW = ["PLACEWINDOW 0,0-400,300", "CLS"]


def value(expression):
    """Statements that show a number a function hands back (through a long variable:
    a function's own text form is its last argument's)."""
    return ["LET V& = %s" % expression] + show("V&")


class PictureTestCase(ListingTestCase):
    def picture(self, lines, env=None):
        """Runs WINDOW + lines headless; returns (result, snapshot as an RGB image)."""
        png = self.path("snap.png")
        flat = ["DECLARE SHOW$", "DECLARE V&"] + WINDOW
        for line in lines:
            flat.extend(line if isinstance(line, list) else [line])
        full_env = {"MORVEN_SNAPSHOT": png}
        full_env.update(env or {})
        result = self.run_program([self.assemble("\n".join(flat) + "\n")], env=full_env)
        self.assertExit(result, 0)
        return result, Image.open(png).convert("RGB")

    def assertPixels(self, image, expected):
        for (x, y), colour in expected.items():
            self.assertEqual(image.getpixel((x, y)), colour, "pixel (%d, %d)" % (x, y))
