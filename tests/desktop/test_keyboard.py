"""The keyboard as a counter clerk uses a form on a real desktop (Xvfb, Openbox, XTEST,
keys held as a person holds them): labels show their mnemonic letter underlined, not
an ampersand, and Alt+letter moves to the field after the label, selecting its text,
or checks the check box with that letter; it never types into a field."""
import time

from desktop import DesktopTestCase, window_text
from harness import main

# Every fifth of a second the program writes the name, the city and the check box.
FORM = """\
WINDOWSTYLE 543
PLACEWINDOW 100,80-520,300
TITLE "Kundendaten"
DECLARE M&,N&,O&,S&,C%
LET M& = %{MAINWINDOW}
EVAL @STATIC(M&,"&Name:",10,14,60,20)
LET N& = @EDIT(M&,"",80,10,200,24)
EVAL @STATIC(M&,"&Ort:",10,44,60,20)
LET O& = @EDIT(M&,"Berlin",80,40,200,24)
LET S& = @BUTTON3(M&,"&Stammkunde",80,72,200,24)
EVAL @STATIC(M&,"Fisch && Brot",10,110,200,20)
EVAL @SETFOCUS(N&)
ASSIGN #1,"SEEN.TXT"
REWRITE #1
SETTIMER 200
WHILE 1
  WAITINPUT
  LET C% = @CHECKED(S&)
  PRINT #1,@GETTEXT(N&);"|";@GETTEXT(O&);"|";C%
WEND
"""

HOLD = 0.07  # how long a finger rests on a key


class Mnemonics(DesktopTestCase):
    def hold_type(self, text):
        for ch in text:
            self.key(self.KEY_NAMES.get(ch, ch), hold=HOLD)

    def last_seen(self):
        lines = window_text(self.path("SEEN.TXT"))
        return lines[-1] if lines else ""

    def test_alt_letters_reach_the_field_after_their_label(self):
        with self.running(self.assemble(FORM)) as proc:
            window = self.wait_window(proc, "Kundendaten")
            time.sleep(0.8)  # drawn, the focus in the name field
            x, y, _, _ = self.geometry(window)
            shown = self.text_on_screen((x, y, x + 300, y + 135))
            self.screenshot("mnemonics")
            self.hold_type("wagner")
            self.key("o", "Alt_L", hold=HOLD)
            self.hold_type("bonn")
            self.key("s", "Alt_L", hold=HOLD)
            self._wait_until(lambda: self.last_seen() == "wagner|bonn|1" or None,
                             "the form shows %r" % self.last_seen(), proc)
        # The labels' prefixes are not drawn; "&&" is one "&".
        self.assertIn("Name:", shown)
        self.assertIn("Ort:", shown)
        self.assertNotIn("&N", shown)
        self.assertNotIn("&O", shown)
        self.assertIn("Fisch & Brot", shown)


if __name__ == "__main__":
    main()
