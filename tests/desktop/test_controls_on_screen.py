"""Every control class on a real desktop: where the program put it, as large as
Windows makes it (a drop-down combo box as tall as its selection field, its created
height only bounding the list that drops down), nothing covering anything else; a
combo box opened and chosen from with the mouse, its window text the selection; a
check box, a radio button and a list driven by mouse and keyboard. The same program
headless with script lines sees the same."""
import os
import time

from desktop import DesktopTestCase, window_text
from harness import main

# (variable, creation, client rectangle); ids from 1000 in this order.
CONTROLS = [
    ("B&", '@BUTTON(M&,"Knopf",10,10,100,28)', (10, 10, 100, 28)),
    ("D&", '@BUTTON2(M&,"Standard",10,44,100,28)', (10, 44, 100, 28)),
    ("C&", '@BUTTON3(M&,"Haken",10,78,120,24)', (10, 78, 120, 24)),
    ("R&", '@BUTTON4(M&,"Radio",10,106,120,24)', (10, 106, 120, 24)),
    ("G&", '@BUTTON5(M&,"Gruppe",140,10,150,100)', (140, 10, 150, 100)),
    ("S&", '@STATIC(M&,"Text:",10,140,60,20)', (10, 140, 60, 20)),
    ("E&", '@EDIT(M&,"Feld",80,136,150,24)', (80, 136, 150, 24)),
    ("ME&", '@MULTIEDIT(M&,"Zeile",10,170,220,60)', (10, 170, 220, 60)),
    ("L&", '@LISTBOX(M&,"",250,120,150,80)', (250, 120, 150, 80)),
    ("CB&", '@COMBOBOX(M&,"",310,10,200,120)', None),  # closed: as tall as its field
    ("U&", '@BUTTON(M&,"Unter",310,44,100,28)', (310, 44, 100, 28)),
    ("H&", '@SCROLLBAR(M&,"",10,250,200,16)', (10, 250, 200, 16)),
    ("V&", '@SCROLLBAR2(M&,"",420,120,16,100)', (420, 120, 16, 100)),
]
COMBO = (310, 10, 200)

PROGRAM = """\
WINDOWSTYLE 31
PLACEWINDOW 60,40-620,340
TITLE "Steuerelemente"
DECLARE M&,%s,K%%
LET M& = %%{MAINWINDOW}
%s
EVAL @COMBOADD(CB&,"Times New Roman")
EVAL @COMBOADD(CB&,"Arial")
EVAL @COMBOADD(CB&,"Courier New")
EVAL @SENDMSG(CB&,334,2,0)
EVAL @LISTADD(L&,"eins")
EVAL @LISTADD(L&,"zwei")
EVAL @LISTADD(L&,"drei")
ASSIGN #1,"SEEN.TXT"
REWRITE #1
PRINT #1,"combo ";@CLIENTHEIGHT(CB&);" ";@GETTEXT(CB&)
LET K%% = 0
WHILE @NE(K%%,-1010)
  WAITINPUT
  LET K%% = %%{MENUCOMMAND}
  PRINT #1,K%%;" ";@GETTEXT(CB&);" ";@CHECKED(C&);" ";@CHECKED(R&);" ";@LISTINDEX(L&)
WEND
CLOSE #1
END
""" % (",".join(name for name, _, _ in CONTROLS),
       "\n".join("LET %s = %s" % (name, creation) for name, creation, _ in CONTROLS))


def significant(lines):
    """The lines of the program's output that tell of a choice, repeats folded."""
    out = []
    for line in lines:
        if not out or out[-1] != line:
            out.append(line)
    return out


# A person's actions and the script lines that do the same headless: open the combo
# box and choose "Arial" (the first item of the list below its 22-pixel field, items
# 14 pixels high), check the box, choose the radio button, click the list's second row,
# arrow down, space on the focused radio button's neighbour, end with "Unter".
ACTIONS = [
    ("click", (400, 20)), ("click", (400, 39)), ("click", (20, 90)), ("click", (20, 118)),
    ("click", (300, 142)), ("key", "Down"), ("click", (350, 58)),
]
SCRIPT = "click 400 20\nclick 400 39\nclick 20 90\nclick 20 118\nclick 300 142\nkey 40\nclick 350 58\n"


class ControlsOnScreen(DesktopTestCase):
    def test_every_control_where_the_program_put_it(self):
        program = self.assemble(PROGRAM)
        with self.running(program) as proc:
            window = self.wait_window(proc, "Steuerelemente")
            time.sleep(1)
            shot = self.screenshot("controls")
            x0, y0, _, _ = self.geometry(window)
            text = self.text_on_screen()
            self.click_in(window, 350, 58)  # "Unter"
            self.ended(proc)
        first = window_text(self.path("SEEN.TXT"))[0].split(None, 2)
        self.assertEqual(first[2], "Times New Roman")  # the combo box's window text
        closed = int(first[1])
        self.assertLess(closed, 30)
        for label in ("Knopf", "Standard", "Haken", "Radio", "Gruppe", "Text:", "Feld", "Zeile", "Times New Roman",
                      "Unter", "eins", "zwei", "drei"):
            self.assertIn(label, text)

        def painted(x, y, w, h):
            """How many pixels of the client rectangle are not the white background."""
            box = shot.crop((x0 + x, y0 + y, x0 + x + w, y0 + y + h)).convert("L")
            return sum(1 for v in box.getdata() if v < 250)

        for name, _, rect in CONTROLS:
            if rect is not None:
                self.assertGreater(painted(*rect), 20, name)
        # The combo box is as tall as its field and shows its selection; below it, down
        # to the button it would cover at its created height, the window is bare.
        x, y, w = COMBO
        self.assertGreater(painted(x, y, w, closed), 200)
        self.assertEqual(painted(x, y + closed + 3, w, 44 - (y + closed + 3)), 0)
        self.assertEqual(painted(x + 102, 44, w - 102, 28), 0)  # beside "Unter"

    def test_windows_stand_where_the_program_put_them(self):
        program = self.assemble("""\
DECLARE D&,B&
WINDOWSTYLE 31
PLACEWINDOW 60,40-400,300
TITLE "Erstes"
PRINT "x"
LET D& = @CREATEDIALOG(0,"Zweites",500,300,250,200)
LET B& = @BUTTON(D&,"Fertig",10,10,100,28)
WHILE @NE(%{FOCUSWINDOW},B&)
  WAITINPUT
WEND
END
""")
        with self.running(program) as proc:
            first = self.wait_window(proc, "Erstes")
            second = self.wait_window(proc, "Zweites")
            time.sleep(0.8)
            self.assertEqual(self.frame_origin(first), (60, 40))
            self.assertEqual(self.frame_origin(second), (500, 300))
            self.click_in(second, 60, 24)
            self.ended(proc)

    def test_a_person_and_the_script_see_the_same(self):
        program = self.assemble(PROGRAM)
        with self.running(program) as proc:
            window = self.wait_window(proc, "Steuerelemente")
            time.sleep(1)
            for kind, what in ACTIONS:
                if kind == "click":
                    self.click_in(window, *what)
                else:
                    self.key(what)
                time.sleep(0.5)
                if what == (400, 20):
                    self.screenshot("combo-open")
                    opened = self.text_on_screen()
                    for item in ("Arial", "Courier New"):
                        self.assertIn(item, opened)
            self.ended(proc)
        real = significant(window_text(self.path("SEEN.TXT")))
        os.remove(self.path("SEEN.TXT"))
        result = self.run_program(program, script=SCRIPT)
        self.assertExit(result, 0)
        headless = significant(window_text(self.path("SEEN.TXT")))
        self.assertEqual(real, [
            "combo 20 Times New Roman",
            "-1009 Times New Roman 0 0 -1",  # the list dropped down
            "-1009 Arial 0 0 -1",            # chosen
            "-1002 Arial 1 0 -1",
            "-1003 Arial 1 1 -1",
            "-1008 Arial 1 1 1",             # the list's second row, then one down
            "-1008 Arial 1 1 2",
            "-1010 Arial 1 1 2",
        ])
        self.assertEqual(headless, real)


if __name__ == "__main__":
    main()
