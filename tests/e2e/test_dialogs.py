"""The standard dialogs end to end in headless runs: each confirmed and cancelled
through the script, with the value it returns, its numeric forms, the outcome
registers and system variables, and its log event; the edge cases of texts at the
limits (a headless run without a scripted answer cancels the dialog); and the real
dialogs in a window on an X server of the test's own."""
import json
import time

from harness import main
from interp import ListingTestCase, show
from xserver import DEADLINE, X, XK, XServerTestCase, xtest

LONG = "x" * 255


def checks(*expressions):
    """Statements that show each expression's text, in order."""
    out = []
    for e in expressions:
        out.extend(show(e))
    return out


class InputBoxTest(ListingTestCase):
    # (name, default text, script, expected text, integer form, float form,
    #  DialogResult, logged result, text of the input box register afterwards)
    CASES = [
        ("confirmed unchanged", "12abc", "text-answer 12abc\n", "12abc", "12", "12", "1", "12abc", "12abc"),
        ("blanks removed at both ends", "", "text-answer   3.5e1 \t\n", "3.5e1", "3", "35", "1",
         "  3.5e1 \t", "3.5e1"),
        ("cancelled", "12", "cancel\n", "", "0", "0", "2", None, "vorher"),
        ("no answer in a headless run", "12", "", "", "0", "0", "2", None, "vorher"),
        ("umlaut passed through", "", "text-answer Grüße\n", "Grüße", "0", "0", "1", "Grüße", "Grüße"),
        ("the field holds 254 bytes", "", "text-answer %s\n" % LONG, LONG[:254], "0", "0", "1", LONG[:254],
         LONG[:254]),
    ]

    def test_outcomes(self):
        for name, initial, script, text, integer, floating, result, logged, register in self.CASES:
            with self.subTest(name):
                lines = [
                    "DECLARE S$, I%, F!",
                    # An earlier confirmed box, so that a cancelled one shows the register kept.
                    'LET S$ = @INPUTBOX("a","b","")',
                    'LET S$ = @INPUTBOX("Wie viel?","Frage","%s")' % initial,
                    # The same answer again, read as an integer and as a float.
                    'LET I% = @INPUTBOX("p","Frage2","")',
                    'LET F! = @INPUTBOX("p","Frage3","")',
                ]
                # The result register first: the boxes that show the values set it.
                lines += checks("%{DIALOGRESULT}", "S$", "I%", "F!", "${INPUTBOXTEXT}")
                run = self.run_body(lines, script="text-answer vorher\n" + script * 3)
                self.assertExit(run, 0)
                shown = self.shown(run)
                self.assertEqual([shown[0], shown[1], shown[2], shown[4]], [result, text, integer, register])
                self.assertEqual(float(shown[3]), float(floating))
                dialogs = run.of_kind("dialog")
                self.assertEqual(dialogs[1], {"event": "dialog", "kind": "input", "title": "Frage", "result": logged})
                self.assertEqual([d["title"] for d in dialogs], ["b", "Frage", "Frage2", "Frage3"])

    def test_numeric_forms(self):
        # The float form is the parse of the result text, the integer form its prefix.
        lines = ["DECLARE F!, L&", 'LET F! = @INPUTBOX("p","c","")', 'LET L& = @INPUTBOX("p","c","")']
        lines += checks("F!", "L&")
        shown = self.values(lines, script="text-answer 2.5\ntext-answer -70000x\n")
        self.assertEqual([float(shown[0]), shown[1]], [2.5, "-70000"])

    def test_empty_and_long_captions(self):
        # The longest text an argument holds reaches the dialog (and the log) whole.
        longest = '@REPEAT("x",255)'
        lines = show(longest) + ["EVAL @INPUTBOX(%s,%s,%s)" % (longest, longest, longest), 'EVAL @INPUTBOX("","","")']
        run = self.run_body(lines, script="answer OK\ncancel\ntext-answer a\n")
        self.assertExit(run, 0)
        caption = self.shown(run)[0]
        self.assertGreater(len(caption), 250)
        self.assertEqual([(d["title"], d["result"]) for d in run.of_kind("dialog")], [(caption, None), ("", "a")])

    def test_answer_of_another_kind_does_not_fit(self):
        run = self.run_body(['EVAL @INPUTBOX("p","c","")'], script="file C:\\A.TXT\n")
        self.assertEqual(run.code, 3, run)


REAL_INPUT_BOX = """\
CLS
DECLARE S$
LET S$ = @INPUTBOX("Zahl?","Eingabe","7")
PRINT "Antwort ";S$;" ";%{DIALOGRESULT}
END
"""


class RealDialogs(XServerTestCase):
    """With a display and no script, the dialogs are real windows a person uses."""

    def dialog_window(self, title):
        for child in self.display.screen().root.query_tree().children:
            try:
                name, attrs = child.get_wm_name(), child.get_attributes()
            except Exception:
                continue
            if name == title and attrs.map_state == X.IsViewable:
                return child
        return None

    def press_return(self):
        code = self.display.keysym_to_keycode(XK.string_to_keysym("Return"))
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def test_input_box_typed_and_confirmed_with_enter(self):
        program = self.assemble(REAL_INPUT_BOX)
        screen = self.path("screen.txt")
        with self.running(program, {"MORVEN_SCREEN_TEXT": screen}) as proc:
            dialog = self.wait_for(proc, lambda: self.dialog_window("Eingabe"), "the input box never showed")
            time.sleep(0.3)
            origin = dialog.translate_coords(self.display.screen().root, 0, 0)
            # Behind the default text "7" in the field (dialog units 10..170 by 20..32).
            xtest.fake_input(self.display, X.MotionNotify, x=-origin.x + 200, y=-origin.y + 48)
            xtest.fake_input(self.display, X.ButtonPress, 1)
            xtest.fake_input(self.display, X.ButtonRelease, 1)
            self.display.sync()
            time.sleep(0.3)
            self.type_text("42")
            time.sleep(0.3)
            self.press_return()
            out, err = proc.communicate(timeout=DEADLINE)
        self.assertEqual(proc.returncode, 0, err)
        with open(screen, encoding="utf-8") as f:
            self.assertIn("Antwort 742 1", [line.rstrip() for line in f])
        with open(self.path("events.jsonl"), encoding="utf-8") as f:
            events = [json.loads(line) for line in f]
        self.assertIn({"event": "dialog", "kind": "input", "title": "Eingabe", "result": "742"}, events)


if __name__ == "__main__":
    main()
