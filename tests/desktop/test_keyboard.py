"""The keyboard as a counter clerk uses a form on a real desktop (Xvfb, Openbox, XTEST,
keys held as a person holds them): labels show their mnemonic letter underlined, not
an ampersand, and Alt+letter moves to the field after the label, selecting its text,
or checks the check box with that letter; it never types into a field. F10 and Alt
alone take the menu bar, its first title highlighted, and the arrows and Enter choose
from there."""
import random
import time

from PIL import ImageChops
from Xlib import X
from Xlib.ext import xtest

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


MENUS = """\
WINDOWSTYLE 31
PLACEWINDOW 100,80-500,300
TITLE "Menueleiste"
POPUP "&Datei"
MENUITEM 11,"&Neu"
MENUITEM 12,"&Suchen"
MENUITEM 19,"&Ende"
POPUP "&Liste"
MENUITEM 21,"&Auswahl"
ASSIGN #1,"SEEN.TXT"
REWRITE #1
DECLARE K%
WHILE @NE(K%,19)
  WAITINPUT
  LET K% = %{MENUCOMMAND}
  IFBLOCK @GT(K%,0)
    PRINT #1,K%
  ENDIF
WEND
CLOSE #1
END
"""
MENU_ROW = 19  # the menu bar above the client area


class MenuModeFromTheKeyboard(DesktopTestCase):
    def bar(self, window):
        x, y, width, _ = self.geometry(window)
        return self.screenshot().crop((x, y, x + width, y + MENU_ROW))

    def press_in_turn(self, *names):
        for name in names:
            self.key(name, hold=HOLD)
            time.sleep(0.2)

    def chosen(self, proc, count):
        self._wait_until(lambda: window_text(self.path("SEEN.TXT"))[count - 1:] or None,
                         "no menu command reached the program", proc)
        return window_text(self.path("SEEN.TXT"))[count - 1]

    def test_f10_and_alt_alone_highlight_the_first_title(self):
        with self.running(self.assemble(MENUS)) as proc:
            window = self.wait_window(proc, "Menueleiste")
            time.sleep(1)
            plain = self.bar(window)
            # F10 highlights "Datei"; Down opens it, Down goes on to the second item.
            self.key("F10", hold=HOLD)
            time.sleep(0.4)
            highlighted = self.bar(window)
            self.screenshot("f10")
            self.assertIsNotNone(ImageChops.difference(plain, highlighted).getbbox(), "F10 highlighted nothing")
            self.press_in_turn("Down", "Down", "Return")
            self.assertEqual(self.chosen(proc, 1), "12")
            # Alt pressed and released alone: the same highlight; Down, Enter: the first item.
            time.sleep(0.4)
            self.key("Alt_L", hold=HOLD)
            time.sleep(0.4)
            self.assertEqual(self.bar(window).tobytes(), highlighted.tobytes())
            self.press_in_turn("Down", "Return")
            self.assertEqual(self.chosen(proc, 2), "11")
            # A second Alt leaves the bar: the title is plain again.
            time.sleep(0.4)
            self.key("F10", hold=HOLD)
            time.sleep(0.3)
            self.key("Alt_L", hold=HOLD)
            time.sleep(0.4)
            self.assertEqual(self.bar(window).tobytes(), plain.tobytes())
            self.key("e", "Alt_L", hold=HOLD)  # not a title's letter: nothing; Alt+D, E: Ende
            self.key("d", "Alt_L", hold=HOLD)
            time.sleep(0.3)
            self.key("e", hold=HOLD)
            self.ended(proc)
        self.assertEqual(window_text(self.path("SEEN.TXT")), ["12", "11", "19"])


SCANNER_FORM = """\
WINDOWSTYLE 31
PLACEWINDOW 100,80-520,200
TITLE "Scanner"
DECLARE M&,N&
LET M& = %{MAINWINDOW}
LET N& = @EDIT(M&,"",10,10,400,24)
EVAL @SETFOCUS(N&)
ASSIGN #1,"SEEN.TXT"
SETTIMER 100
WHILE 1
  WAITINPUT
  REWRITE #1
  PRINT #1,@GETTEXT(N&)
  CLOSE #1
WEND
"""
CARET_KEYS = ["Home", "End", "Left", "Right", "BackSpace"]


def scanner_codes(count, length, seed):
    """Codes as a keyboard wedge sends them: letters (some with Shift), digits and
    caret keys, from a fixed seed."""
    rng = random.Random(seed)
    codes = []
    for _ in range(count):
        code = []
        for _ in range(length):
            pick = rng.random()
            if pick < 0.15:
                code.append(rng.choice(CARET_KEYS))
            else:
                ch = rng.choice("abcdefghjkmnpqrstuvwxyz0123456789")
                code.append(ch.upper() if ch.isalpha() and rng.random() < 0.4 else ch)
        codes.append(code)
    return codes


def edited(text, caret, keys):
    """What a line edit holds after the keys, and its caret."""
    for key in keys:
        if key == "Home":
            caret = 0
        elif key == "End":
            caret = len(text)
        elif key == "Left":
            caret = max(caret - 1, 0)
        elif key == "Right":
            caret = min(caret + 1, len(text))
        elif key == "BackSpace":
            if caret > 0:
                text, caret = text[:caret - 1] + text[caret:], caret - 1
        else:
            text, caret = text[:caret] + key + text[caret:], caret + 1
    return text, caret


class ScannerSpeed(DesktopTestCase):
    def scan(self, keys):
        """The keys as a wedge sends them: 1 to 2 ms apart, Shift in the same instant as
        its letter."""
        shift = self._keycode("Shift_L")
        for key in keys:
            upper = len(key) == 1 and key.isupper()
            code = self._keycode(key.lower() if len(key) == 1 else key)
            if upper:
                xtest.fake_input(self.display, X.KeyPress, shift)
            xtest.fake_input(self.display, X.KeyPress, code)
            xtest.fake_input(self.display, X.KeyRelease, code)
            if upper:
                xtest.fake_input(self.display, X.KeyRelease, shift)
            self.display.sync()
            time.sleep(0.0015)

    def test_codes_typed_at_a_scanners_speed_land_at_the_caret_in_order(self):
        text, caret = "", 0
        with self.running(self.assemble(SCANNER_FORM)) as proc:
            self.wait_window(proc, "Scanner")
            time.sleep(0.8)
            # Eight codes: the field stays within the 255 characters @GETTEXT reports.
            for keys in scanner_codes(8, 30, seed=20261214):
                self.scan(keys)
                text, caret = edited(text, caret, keys)
                deadline = time.monotonic() + 10
                while self.field() != text and time.monotonic() < deadline:
                    self.assertIsNone(proc.poll(), "morvrun ended")
                    time.sleep(0.05)
                self.assertEqual(self.field(), text, "after the keys %s" % keys)

    def field(self):
        lines = window_text(self.path("SEEN.TXT"))
        return lines[0] if lines else ""


if __name__ == "__main__":
    main()
