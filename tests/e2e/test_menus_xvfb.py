"""Menus in a real window: morvrun on an X server of the test's own. Real mouse clicks
(XTEST) open a drop-down menu of the menu bar, whose items the program changed (a bar
item it removed is not drawn), and choose its first item; then the right button
chooses the first item of a context menu. The program reads both commands back."""
import json
import time

from harness import main
from xserver import MENU_ROW, X, XK, XServerTestCase, xtest

PROGRAM = """\
PLACEWINDOW 0,0-640,480
POPUP "&Datei"
MENUITEM 11,"Neu"
MENUITEM 12,"Ende"
MENUBARITEM 20,"Hilfe"
MENUBARITEM 21,"Weg"
INSERTMENU 11,10,"Alt"
REMOVEMENU 21
ENABLEMENU 11,1
CHECKMENU 12,1
WHILE @EQ(%{MENUCOMMAND},0)
  DOEVENT
WEND
LOCATE 10,1
PRINT "Leiste ";%{MENUCOMMAND}
CONTEXTMENU
MENUITEM 31,"Eins"
MENUITEM 32,"Zwei"
SETMENUCOMMAND 0
TRACKMENU 100,100
WHILE @EQ(%{MENUCOMMAND},0)
  DOEVENT
WEND
PRINT "Kontext ";%{MENUCOMMAND}
END
"""


class MenusInARealWindow(XServerTestCase):
    def test_clicks_choose_from_the_menu_bar_and_a_context_menu(self):
        program = self.assemble(PROGRAM)
        screen = self.path("screen.txt")
        with self.running(program, {"MORVEN_SCREEN_TEXT": screen}) as proc:
            window = self.wait_for(proc, self.main_window, "the window never showed")
            time.sleep(0.5)
            # "Weg" was removed: nothing is drawn in the bar after "Hilfe".
            bar = self.client_pixels(window, 300, MENU_ROW, top=-MENU_ROW)
            self.assertLess(min(min(p) for row in bar for p in row[80:112]), 80, "Hilfe is drawn")
            self.assertGreater(min(min(p) for row in bar for p in row[120:300]), 150, "Weg is not drawn")
            # The bar is LEER's item "©" followed by the program's "Datei" and "Hilfe".
            self.click_client(window, 50, -10)   # "Datei"
            time.sleep(0.5)
            # The drop-down menu, rows of 22 pixels from the bar down: "Alt" inserted
            # before "Neu", which is grey, and "Ende" with its check mark.
            pixels = self.client_pixels(window, 160, 66)

            def darkest(rows, columns):
                return min(min(pixels[r][c]) for r in rows for c in columns)

            text = range(58, 95)
            self.assertLess(darkest(range(3, 18), text), 80, "Alt is drawn black")
            self.assertGreaterEqual(darkest(range(25, 40), text), 80, "Neu is not drawn black")
            self.assertLess(darkest(range(25, 40), text), 230, "Neu is drawn grey")
            self.assertLess(darkest(range(47, 62), range(36, 54)), 80, "Ende has its check mark")
            self.click_client(window, 55, 10)    # the first item: "Alt"
            time.sleep(1.0)                      # the program opens the context menu
            # Its first item, just below the point, with the right button: either chooses.
            self.click_client(window, 120, 110, button=3)
            lines = self.screen_after_end(proc, screen)
        self.assertIn("Leiste 10", lines)
        self.assertIn("Kontext 31", lines)
        with open(self.path("events.jsonl"), encoding="utf-8") as f:
            events = [json.loads(line) for line in f if line.strip()]
        self.assertEqual([e for e in events if e["event"] == "menu"], [{"event": "menu", "id": 31}])

    def test_alt_and_a_letter_open_the_menu_and_a_letter_chooses(self):
        program = self.assemble("""\
PLACEWINDOW 0,0-640,480
POPUP "&Datei"
MENUITEM 11,"&Neu"
MENUITEM 12,"&Ende"
PRINT "bereit"
WHILE @EQ(%{MENUCOMMAND},0)
  DOEVENT
WEND
PRINT "Befehl ";%{MENUCOMMAND}
END
""")
        screen = self.path("screen.txt")
        with self.running(program, {"MORVEN_SCREEN_TEXT": screen}) as proc:
            window = self.wait_for(proc, self.main_window, "the window never showed")
            time.sleep(0.5)
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.display.sync()
            alt = self.display.keysym_to_keycode(XK.string_to_keysym("Alt_L"))
            xtest.fake_input(self.display, X.KeyPress, alt)
            self.press_key("d")
            xtest.fake_input(self.display, X.KeyRelease, alt)
            self.display.sync()
            time.sleep(0.5)
            self.press_key("e")
            lines = self.screen_after_end(proc, screen)
        self.assertIn("Befehl 12", lines)

if __name__ == "__main__":
    main()
