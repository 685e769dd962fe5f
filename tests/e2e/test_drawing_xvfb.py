"""The chart example in a real window (Xvfb, Qt's xcb platform): the X server shows
the drawing the run saved as a BMP file, and a real key press ends the program."""
import os

from PIL import Image

from harness import main
from xserver import DEADLINE, X, XServerTestCase

EXAMPLES = os.path.join(os.environ.get("MORVEN_SOURCE_DIR", "."), "examples")
BLUE = (0, 0, 255)


class ChartInAWindow(XServerTestCase):
    def test_chart_on_the_x_server(self):
        with open(os.path.join(EXAMPLES, "chart.mva"), encoding="utf-8") as f:
            program = self.assemble(f.read())
        width, height = 560, 380

        def chart_window():
            for child in self.display.screen().root.query_tree().children:
                try:
                    if child.get_wm_name() == "Umsatz" and child.get_attributes().map_state == X.IsViewable:
                        return child
                except Exception:
                    continue
            return None

        def chart_picture():
            window = chart_window()
            if window is None or not os.path.exists(self.path("UMSATZ.BMP")):
                return None
            pixels = self.client_pixels(window, width, height)
            december = {pixels[y][x] for x in range(506, 534) for y in range(90, 340)}
            return (window, pixels) if BLUE in december else None

        with self.running(program) as proc:
            window, pixels = self.wait_for(proc, chart_picture, "the window never showed the chart")
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.press_key("a")
            out, err = proc.communicate(timeout=DEADLINE)
        self.assertEqual(proc.returncode, 0, err)
        saved = Image.open(self.path("UMSATZ.BMP")).convert("RGB")
        differing = sum(1 for y in range(height) for x in range(width) if saved.getpixel((x, y)) != pixels[y][x])
        self.assertEqual(differing, 0)


if __name__ == "__main__":
    main()
