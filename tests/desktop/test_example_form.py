"""The example customer form (examples/form.mva) on a real desktop, used as a person
uses it: typing, Tab between the fields, space on the check box, Enter for the default
button, a list row clicked and a quick click on "Löschen", Alt and a letter for the
menu bar with the arrow keys and Enter on an item, the message box it opens, Escape to quit. The list it
writes and the boxes it shows are the same when the same program runs headless with
script lines that do the same."""
import os
import time

from desktop import DesktopTestCase, window_text
from harness import main

FORM = os.path.join(os.environ.get("MORVEN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")),
                    "examples", "form.mva")
MENU_ROW = 19  # the form's menu bar above its client area

SCRIPT = """\
type meier
key 9
type kiel
key 9
key 32
key 13
type becker
key 13
click 60 120
click 325 58
menu 21
answer OK
key 27
"""


class ExampleForm(DesktopTestCase):
    def boxes(self, events):
        return [(e["caption"], e["answer"]) for e in events if e["event"] == "box"]

    def test_the_form_as_a_person_uses_it(self):
        with open(FORM, encoding="utf-8") as f:
            program = self.assemble(f.read())
        with self.running(program) as proc:
            window = self.wait_window(proc, "Kunden")
            time.sleep(1)
            self.screenshot("form")
            for step in ("meier", "Tab", "kiel", "Tab", "space", "Return", "becker", "Return"):
                if step in ("Tab", "space", "Return"):
                    self.key(step)
                else:
                    self.type(step)
                time.sleep(0.3)
            self.click_in(window, 60, MENU_ROW + 120)  # the first row: "becker, "
            time.sleep(0.3)
            self.click_in(window, 325, MENU_ROW + 58)  # "Löschen", a quick click
            time.sleep(0.3)
            # Alt+H would press "&Hinzufügen", as the dialog manager does on Windows:
            # the keyboard reaches "&Hilfe" from "&Datei".
            self.key("d", "Alt_L")
            time.sleep(0.5)
            self.key("Right")
            time.sleep(0.5)
            self.key("Return")  # its first item, "&Info"
            self.wait_window(proc, "Info")
            time.sleep(0.5)
            self.key("Return")
            self.wait_gone(proc, "Info")
            time.sleep(0.3)
            self.key("Escape")
            self.ended(proc)
        real = window_text(self.path("KUNDEN.TXT"))
        real_boxes = self.boxes(self.events())
        self.assertEqual(real, ["meier, kiel *"])
        self.assertEqual(real_boxes, [("Info", 1)])

        os.remove(self.path("KUNDEN.TXT"))
        result = self.run_program(program, script=SCRIPT)
        self.assertExit(result, 0)
        self.assertEqual(window_text(self.path("KUNDEN.TXT")), real)
        self.assertEqual(self.boxes(result.events), real_boxes)

    def test_keys_typed_in_one_breath_reach_the_field_tab_moves_to(self):
        # Tab waits in the runtime's queue for the dialog manager; the letters typed
        # right after it wait behind it and reach "Ort", not "Name".
        with open(FORM, encoding="utf-8") as f:
            program = self.assemble(f.read())
        with self.running(program) as proc:
            self.wait_window(proc, "Kunden")
            time.sleep(1)
            self.type("meier")
            self.key("Tab")
            self.type("kiel")
            time.sleep(0.5)
            self.key("Return")
            time.sleep(0.5)
            self.key("Escape")
            self.ended(proc)
        self.assertEqual(window_text(self.path("KUNDEN.TXT")), ["meier, kiel"])

if __name__ == "__main__":
    main()
