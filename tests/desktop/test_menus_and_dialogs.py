"""A menu program on a real desktop: the menu bar opened with the mouse and with Alt
and a letter, items chosen by click and by their letter, a context menu answered
with the right button, and the runtime's own input box and list box dialog worked
with the keyboard. The program writes what it got; the same program headless with
script lines gets the same."""
import os
import time

from desktop import DesktopTestCase, window_text
from harness import main

PROGRAM = """\
DECLARE A$,K%
WINDOWSTYLE 31
PLACEWINDOW 100,80-500,360
TITLE "Menues"
POPUP "&Datei"
MENUITEM 11,"&Neu"
MENUITEM 12,"&Suchen..."
MENUSEPARATOR
MENUITEM 19,"&Ende"
POPUP "&Liste"
MENUITEM 21,"&Auswahl..."
PRINT "bereit"
ASSIGN #1,"SEEN.TXT"
REWRITE #1
LET K% = 0
WHILE @NE(K%,19)
  WAITINPUT
  LET K% = %{MENUCOMMAND}
  PRINT #1,"menu ";K%
  IFBLOCK @EQ(K%,12)
    LET A$ = @INPUTBOX("Name:","Suchen","Mei")
    PRINT #1,"input ";A$;" ";%{DIALOGRESULT}
  ENDIF
  IFBLOCK @EQ(K%,21)
    LISTCLEAR
    LISTADD "Becker"
    LISTADD "Meier"
    LISTADD "Schulz"
    LET A$ = @LISTDIALOG("Kunden",1)
    PRINT #1,"list ";A$;" ";%{DIALOGRESULT}
  ENDIF
  IFBLOCK @EQ(K%,11)
    CONTEXTMENU
    MENUITEM 31,"Eins"
    MENUITEM 32,"Zwei"
    TRACKMENU 50,50
    PRINT #1,"kontext ";%{MENUCOMMAND}
  ENDIF
WEND
CLOSE #1
END
"""

SCRIPT = """\
menu 12
text-answer er
menu 21
text-answer Meier
menu 11
menu 32
menu 19
"""
EXPECTED = ["menu 12", "input er 1", "menu 21", "list Meier 1", "menu 11", "kontext 32", "menu 19"]
MENU_ROW = 19   # the menu bar above the client area
ITEM = 22       # a drop-down menu's rows


class MenusAndDialogs(DesktopTestCase):
    def test_a_person_and_the_script_get_the_same(self):
        program = self.assemble(PROGRAM)
        with self.running(program) as proc:
            window = self.wait_window(proc, "Menues")
            time.sleep(1)
            # Alt+D opens "Datei", S chooses "Suchen...": the input box, its default
            # text selected, replaced by what is typed, Enter confirms.
            self.key("d", "Alt_L")
            time.sleep(0.5)
            self.key("s")
            self.wait_window(proc, "Suchen")
            time.sleep(0.5)
            self.type("er")
            self.key("Return")
            self.wait_gone(proc, "Suchen")
            # "Liste" on the bar and its first item, with the mouse; in the list box
            # dialog Down chooses "Meier" (the caret stood on the first item), Enter
            # confirms.
            self.click_in(window, 60, 9)
            time.sleep(0.5)
            self.screenshot("liste")
            self.click_in(window, 90, MENU_ROW + ITEM // 2 + 3)
            self.wait_window(proc, "Kunden")
            time.sleep(0.5)
            self.key("Down")
            time.sleep(0.2)
            self.key("Return")
            self.wait_gone(proc, "Kunden")
            # "Neu" opens a context menu at client point (50, 50): its second item with
            # the right button.
            self.key("d", "Alt_L")
            time.sleep(0.5)
            self.key("n")
            time.sleep(1)
            self.screenshot("kontext")
            self.click_in(window, 80, MENU_ROW + 50 + ITEM + ITEM // 2, button=3)
            time.sleep(0.5)
            self.key("d", "Alt_L")
            time.sleep(0.5)
            self.key("e")
            self.ended(proc)
        real = window_text(self.path("SEEN.TXT"))
        self.assertEqual(real, EXPECTED)
        self.assertEqual([e for e in self.events() if e["event"] in ("menu", "dialog")], [
            {"event": "dialog", "kind": "input", "title": "Suchen", "result": "er"},
            {"event": "dialog", "kind": "list", "title": "Kunden", "result": "Meier"},
            {"event": "menu", "id": 32}])

        os.remove(self.path("SEEN.TXT"))
        result = self.run_program(program, script=SCRIPT)
        self.assertExit(result, 0)
        self.assertEqual(window_text(self.path("SEEN.TXT")), real)


if __name__ == "__main__":
    main()
