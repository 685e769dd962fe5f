"""Controls in a real window: morvrun on an X server of the test's own. Real mouse
clicks (XTEST) check a box and press a button, real typing fills an edit field, and
the program reads all three back."""
import time

from harness import main
from xserver import DEADLINE, XServerTestCase

PROGRAM = """\
PLACEWINDOW 0,0-640,480
DECLARE M&,DONE&,BOX&,FIELD&
LET M& = %{MAINWINDOW}
LET DONE& = @BUTTON(M&,"Fertig",10,10,100,28)
LET BOX& = @BUTTON3(M&,"Rabatt",10,50,150,28)
LET FIELD& = @EDIT(M&,"",10,90,200,28)
WHILE @NE(%{MENUCOMMAND},-1000)
  DOEVENT
WEND
LOCATE 10,1
PRINT "Haken ";@CHECKED(BOX&)
PRINT "Text ";@GETTEXT(FIELD&)
END
"""


class ControlsInARealWindow(XServerTestCase):
    def test_clicks_and_typing_reach_the_program(self):
        program = self.assemble(PROGRAM)
        screen = self.path("screen.txt")
        proc = self.start_morvrun(program, {"MORVEN_SCREEN_TEXT": screen})
        try:
            until = time.monotonic() + DEADLINE
            window = None
            while window is None:
                self.assertIsNone(proc.poll(), proc.stderr.read() if proc.poll() is not None else "")
                window = self.main_window()
                self.assertLess(time.monotonic(), until, "the window never showed")
                time.sleep(0.2)
            time.sleep(1.0)  # the controls are drawn
            self.click_client(window, 20, 64)     # the check box
            self.click_client(window, 100, 104)   # the edit field
            time.sleep(0.3)
            self.type_text("kiel")
            time.sleep(0.3)
            self.click_client(window, 60, 24)     # "Fertig"
            out, err = proc.communicate(timeout=DEADLINE)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        self.assertEqual(proc.returncode, 0, err)
        with open(screen, encoding="utf-8") as f:
            lines = [line.rstrip() for line in f]
        self.assertIn("Haken 1", lines)
        self.assertIn("Text kiel", lines)


if __name__ == "__main__":
    main()
