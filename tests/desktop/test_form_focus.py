"""A customer form on a real desktop, driven by real XTEST input under a window
manager: quick clicks right after typing, list rows clicked while the focus is in an
edit field, the keyboard in a list and on a button. What the program saw after every
general wait is its output file; the same program headless, with script lines that do
the same, sees the same clicks and selections."""
import os
import time

from desktop import DesktopTestCase, window_text
from harness import main

# Ids: NAME 1000, CITY 1001, LIST 1002, NEU 1003, SPEICHERN 1004, ENDE 1005. After every
# general wait one line: the menu command, the list's selection, the name field.
FORM = """\
WINDOWSTYLE 31
PLACEWINDOW 100,80-520,400
TITLE "Kundenform"
DECLARE M&,NAME&,CITY&,LIST&,C%
LET M& = %{MAINWINDOW}
LET NAME& = @EDIT(M&,"",10,10,200,24)
LET CITY& = @EDIT(M&,"",10,40,200,24)
LET LIST& = @LISTBOX2(M&,"",10,80,200,150)
EVAL @BUTTON(M&,"Neu",230,10,100,28)
EVAL @BUTTON(M&,"Speichern",230,44,100,28)
EVAL @BUTTON(M&,"Ende",230,78,100,28)
EVAL @LISTADD(LIST&,"Meier")
EVAL @LISTADD(LIST&,"Becker")
EVAL @LISTADD(LIST&,"Schulz")
EVAL @SETFOCUS(NAME&)
ASSIGN #1,"SEEN.TXT"
REWRITE #1
LET C% = 0
WHILE @NE(C%,-1005)
  WAITINPUT
  LET C% = %{MENUCOMMAND}
  PRINT #1,C%;" ";@LISTINDEX(LIST&);" ";@GETTEXT(NAME&)
WEND
CLOSE #1
END
"""

# Client points of the form's parts.
NAME = (100, 22)
SPEICHERN = (280, 58)
NEU = (280, 24)
ENDE = (280, 92)
ROW_HEIGHT = 14  # the list's rows below its 1-pixel frame at y 80


def row(index):
    """A point in the middle of a row of the list."""
    return (60, 81 + index * ROW_HEIGHT + ROW_HEIGHT // 2)


def seen(path):
    """(command, selection, name) of every line the program wrote."""
    out = []
    for line in window_text(path):
        parts = line.split(None, 2)
        out.append((int(parts[0]), int(parts[1]), parts[2] if len(parts) > 2 else ""))
    return out


def clicks(lines):
    """What the program saw of buttons and the list: the lines whose command is one of
    theirs, repeated waits on the same thing folded into one."""
    out = []
    for line in lines:
        if line[0] in (-1002, -1003, -1004, -1005) and (not out or out[-1] != line):
            out.append(line)
    return out


class FormOnARealDesktop(DesktopTestCase):
    def run_form(self, act):
        program = self.assemble(FORM)
        with self.running(program) as proc:
            window = self.wait_window(proc, "Kundenform")
            time.sleep(0.8)  # the controls are drawn and the focus is in NAME
            act(window)
            self.ended(proc)
        return seen(self.path("SEEN.TXT"))

    def test_a_quick_click_right_after_typing_reaches_the_program(self):
        def act(window):
            for name in ("meier", "kurz", "lang"):
                self.click_in(window, *NAME)
                time.sleep(0.3)  # as a person's hand goes from the mouse to the keys
                self.type(name)
                self.click_in(window, *SPEICHERN)  # press and release in the same instant
                time.sleep(0.4)
            self.click_in(window, *ENDE)

        lines = self.run_form(act)
        saved = [line for line in lines if line[0] == -1004]
        self.assertEqual([line[2] for line in saved], ["meier", "meierkurz", "meierkurzlang"], lines)
        # Each click is the last thing its wait saw: the field's lost focus came first.
        self.assertEqual(lines[-1][0], -1005, lines)

    def test_a_list_row_clicked_from_an_edit_field_is_reported(self):
        def act(window):
            for index in (1, 2, 0):
                self.click_in(window, *NAME)
                time.sleep(0.3)
                self.type("x")
                self.click_in(window, *row(index))
                time.sleep(0.4)
            self.click_in(window, *ENDE)

        lines = self.run_form(act)
        # Sorted: Becker, Meier, Schulz.
        selections = [line[1] for line in lines if line[0] == -1002]
        self.assertEqual(selections, [1, 2, 0], lines)

    def test_keys_in_the_list_and_space_on_a_button(self):
        def act(window):
            self.click_in(window, *row(0))
            time.sleep(0.3)
            self.key("Down")
            time.sleep(0.3)
            self.key("Down")
            time.sleep(0.3)
            self.click_in(window, *NEU, hold=0.1)
            time.sleep(0.3)
            self.key("space")  # the focused "Neu" again
            time.sleep(0.3)
            self.click_in(window, *ENDE)

        lines = self.run_form(act)
        self.assertEqual([line[1] for line in lines if line[0] == -1002], [0, 1, 2], lines)
        self.assertEqual(len([line for line in lines if line[0] == -1003]), 2, lines)

    def test_the_same_form_headless_sees_the_same_clicks(self):
        def act(window):
            self.click_in(window, *NAME)
            time.sleep(0.3)
            self.type("meier")
            self.click_in(window, *SPEICHERN)
            time.sleep(0.4)
            self.click_in(window, *row(1))  # "Meier"
            time.sleep(0.4)
            self.click_in(window, *ENDE)

        real = clicks(self.run_form(act))
        os.remove(self.path("SEEN.TXT"))
        script = "click %d %d\ntype meier\nclick %d %d\nclick %d %d\nclick %d %d\n" % (NAME + SPEICHERN + row(1) + ENDE)
        result = self.run_program(self.assemble(FORM), script=script)
        self.assertExit(result, 0)
        headless = clicks(seen(self.path("SEEN.TXT")))
        self.assertEqual(real, [(-1004, -1, "meier"), (-1002, 1, "meier"), (-1005, 1, "meier")])
        self.assertEqual(headless, real)


if __name__ == "__main__":
    main()
