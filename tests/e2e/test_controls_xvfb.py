"""Controls in a real window: morvrun on an X server of the test's own. Real mouse
clicks (XTEST) check a box and press a button, real typing fills an edit field, and
the program reads all three back."""
import time

from harness import main
from xserver import XServerTestCase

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
        with self.running(program, {"MORVEN_SCREEN_TEXT": screen}) as proc:
            window = self.wait_for(proc, self.main_window, "the window never showed")

            def button_drawn():  # the push button's face is no longer the white surface
                return True if self.client_pixels(window, 120, 40)[24][60] != (255, 255, 255) else None

            self.wait_for(proc, button_drawn, "the controls were never drawn")
            self.click_client(window, 20, 64)     # the check box
            self.click_client(window, 100, 104)   # the edit field
            time.sleep(0.3)
            self.type_text("kiel")
            time.sleep(0.3)
            self.click_client(window, 60, 24)     # "Fertig"
            lines = self.screen_after_end(proc, screen)
        self.assertIn("Haken 1", lines)
        self.assertIn("Text kiel", lines)


if __name__ == "__main__":
    main()
