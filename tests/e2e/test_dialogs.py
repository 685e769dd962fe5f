"""The standard dialogs end to end in headless runs: each confirmed and cancelled
through the script, with the value it returns, its numeric forms, the outcome
registers and system variables, and its log event; the edge cases of texts at the
limits (a headless run without a scripted answer cancels the dialog); and the real
dialogs in a window on an X server of the test's own."""
import json
import os
import tempfile
import time

from harness import main
from interp import ListingTestCase, show
from xserver import DEADLINE, X, XServerTestCase, xtest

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


class ListDialogTest(ListingTestCase):
    ITEMS = ["Birne", "  Apfel ", "Cäsar", "Apfel"]
    # (name, style, script, result, DialogResult, LastSelection, ListDialogIndex, logged)
    # LastSelection and the index start as a first dialog's ("Birne", 0 when confirmed
    # with it); the list index is the list box's own, so a sorted template counts in
    # sorted order.
    CASES = [
        ("unsorted, large", 1, "text-answer Cäsar\n", "Cäsar", "1", "Cäsar", "2", "Cäsar"),
        ("blanks removed at the ends", 2, "text-answer   Apfel \n", "Apfel", "1", "Apfel", "1", "  Apfel "),
        ("sorted, large", 3, "text-answer Birne\n", "Birne", "1", "Birne", "2", "Birne"),
        ("sorted, small", 7, "text-answer Cäsar\n", "Cäsar", "1", "Cäsar", "3", "Cäsar"),
        ("style 0 is the small sorted one", 0, "text-answer Apfel\n", "Apfel", "1", "Apfel", "1", "Apfel"),
        ("style 9 too", 9, "text-answer Birne\n", "Birne", "1", "Birne", "2", "Birne"),
        ("cancelled", 5, "cancel\n", "", "2", "Birne", "0", None),
        ("no answer in a headless run", 5, "", "", "2", "Birne", "0", None),
    ]

    def test_outcomes(self):
        for name, style, script, result, dialog_result, selection, index, logged in self.CASES:
            with self.subTest(name):
                lines = ["DECLARE S$", "LISTCLEAR"] + ['LISTADD "%s"' % item for item in self.ITEMS]
                lines += ['LET S$ = @LISTDIALOG("erst",1)', 'LET S$ = @LISTDIALOG("Wahl",%d)' % style]
                lines += checks("%{DIALOGRESULT}", "S$", "${DIALOGCHOICE}", "%{LISTINDEX}", "%{LISTLAST}")
                run = self.run_body(lines, script="text-answer Birne\n" + script)
                self.assertExit(run, 0)
                self.assertEqual(self.shown(run), [dialog_result, result, selection, index, "3"])
                self.assertEqual(run.of_kind("dialog")[1],
                                 {"event": "dialog", "kind": "list", "title": "Wahl", "result": logged})

    def test_index_starts_at_zero(self):
        lines = checks("%{LISTINDEX}") + ['LISTADD "a"', 'EVAL @LISTDIALOG("",1)'] + checks("%{LISTINDEX}")
        self.assertEqual(self.values(lines, script="answer OK\ncancel\n"), ["0", "0"])

    def test_an_answer_that_is_no_item_does_not_fit(self):
        for script in ("text-answer Kirsche\n", "text-answer apfel\n", "file Apfel\n"):
            with self.subTest(script):
                run = self.run_body(['LISTADD "Apfel"', 'EVAL @LISTDIALOG("",1)'], script=script)
                self.assertEqual(run.code, 3, run)

    def test_full_list_and_empty_caption(self):
        # 32768 items fit in the dialog; the last is found and its index reported.
        lines = ["DECLARE I%", "LET I% = 0", "WHILE @LT(I%,32768)", "LISTADD @STR(I%)", "INC I%", "WEND",
                 'EVAL @LISTDIALOG("",1)'] + checks("%{LISTINDEX}", "${DIALOGCHOICE}")
        run = self.run_body(lines, script="text-answer 32767\n")
        self.assertExit(run, 0)
        self.assertEqual(self.shown(run), ["32767", "32767"])
        self.assertEqual(run.of_kind("dialog"), [{"event": "dialog", "kind": "list", "title": "", "result": "32767"}])


class DialogsWorkedThroughControlsTest(ListingTestCase):
    """"control" lines work a dialog's controls as a person would: the dialog then runs
    with its real controls, also headless."""
    # (name, call, script, result, DialogResult, logged, after: ListDialogIndex, last item)
    CASES = [
        ("input: text typed, OK", '@INPUTBOX("p","Frage","alt")', "control 101 text  neu \ncontrol 1 click\n",
         " neu ", "1", " neu ", "0", "c"),
        ("input: emptied, OK is disabled, Escape cancels", '@INPUTBOX("p","Frage","alt")',
         "control 101 text \ncontrol 1 click\ncontrol 2 click\n", "", "2", None, "0", "c"),
        ("list: selected, OK", '@LISTDIALOG("Wahl",1)', "control 101 select 1\ncontrol 1 click\n",
         "b", "1", "b", "1", "c"),
        ("list: a double click confirms", '@LISTDIALOG("Wahl",1)', "control 101 dblclick 2\n", "c", "1", "c", "2", "c"),
        ("list: OK without a selection", '@LISTDIALOG("Wahl",1)', "control 1 click\n", "", "1", "", "0", "c"),
        ("list: selected, then cancelled", '@LISTDIALOG("Wahl",1)', "control 101 select 2\ncontrol 2 click\n",
         "", "2", None, "2", "c"),
        ("edit: text replaced, OK", '@EDITDIALOG("Liste",1)', "control 101 text x\\r\\ny\ncontrol 1 click\n",
         "1", "1", "x\r\ny", "0", "y"),
        # The whole text starts selected: cut empties the field, paste brings it back.
        ("edit: cut and pasted back", '@EDITDIALOG("Liste",1)', "control 103 click\ncontrol 104 click\ncontrol 1 click\n",
         "1", "1", "a\r\nb\r\nc", "0", "c"),
        ("edit: copied, replaced, pasted behind", '@EDITDIALOG("Liste",1)',
         "control 102 click\ncontrol 101 text x\ncontrol 104 click\ncontrol 1 click\n", "1", "1", "xa\r\nb\r\nc", "0", "c"),
    ]

    def test_outcomes(self):
        for name, call, script, result, dialog_result, logged, index, last in self.CASES:
            with self.subTest(name):
                lines = ["DECLARE S$", 'LISTADD "a"', 'LISTADD "b"', 'LISTADD "c"', "LET S$ = %s" % call]
                lines += checks("%{DIALOGRESULT}", "S$", "%{LISTINDEX}", "@LISTRESULT(%{LISTLAST})")
                run = self.run_body(lines, script=script)
                self.assertExit(run, 0)
                self.assertEqual(self.shown(run), [dialog_result, result.strip(), index, last])
                self.assertEqual(run.of_kind("dialog")[0]["result"], logged)


    def test_the_clipboard_buttons_use_the_clipboard(self):
        lines = ['CLIPTEXT "vorher"', 'LISTADD "a"', 'LISTADD "b"', "EVAL @EDITDIALOG(\"Liste\",1)"]
        run = self.run_body(lines + checks("@CLIPTEXT()"), script="control 103 click\ncontrol 2 click\n")
        self.assertEqual(self.shown(run), ["a\r\nb"])


class StringListItemTest(ListingTestCase):
    def test_items_and_indexes_out_of_range(self):
        lines = ['LISTADD "a"', 'LISTADD "b"'] + checks("@LISTRESULT(1)", "@LISTRESULT(-1)")
        self.assertEqual(self.values(lines), ["b", ""])
        for name, lines in [("after clearing", ['LISTADD "a"', "LISTCLEAR", "EVAL @LISTRESULT(0)"]),
                            ("beyond the last", ['LISTADD "a"', "EVAL @LISTRESULT(1)"])]:
            with self.subTest(name):
                self.assertEqual(self.error(lines)[0], "So viele Elemente sind nicht da!")


class EditDialogTest(ListingTestCase):
    # (name, script, function result, DialogResult, the StringList afterwards, logged)
    CASES = [
        ("three lines replace the list", "text-answer eins\\r\\nzwei\\r\\ndrei\n", "1", "1",
         ["eins", "zwei", "drei"], "eins\r\nzwei\r\ndrei"),
        ("empty lines are items", "text-answer \\r\\nx\\r\\n\n", "1", "1", ["", "x", ""], "\r\nx\r\n"),
        ("a long line is cut to 255 bytes", "text-answer %s\n" % ("y" * 300), "1", "1", ["y" * 255], "y" * 300),
        ("cancelled leaves the list", "cancel\n", "0", "2", ["alt1", "alt2"], None),
        ("no answer in a headless run", "", "0", "2", ["alt1", "alt2"], None),
    ]

    def test_outcomes(self):
        for name, script, result, dialog_result, items, logged in self.CASES:
            with self.subTest(name):
                lines = ["DECLARE R%, I%, N%", 'LISTADD "alt1"', 'LISTADD "alt2"', 'LET R% = @EDITDIALOG("Bearbeiten",1)']
                lines += checks("%{DIALOGRESULT}", "R%", "%{LISTLAST}")
                lines += ["LET I% = 0", "LET N% = %{LISTLAST}", "INC N%", "WHILE @LT(I%,N%)"] + show("@LISTRESULT(I%)") + ["INC I%", "WEND"]
                run = self.run_body(lines, script=script)
                self.assertExit(run, 0)
                self.assertEqual(self.shown(run), [dialog_result, result, str(len(items) - 1)] + items)
                self.assertEqual(run.of_kind("dialog"),
                                 [{"event": "dialog", "kind": "edit", "title": "Bearbeiten", "result": logged}])

    def test_lines_beyond_a_full_list_are_dropped(self):
        lines = ["DECLARE R%", 'LET R% = @EDITDIALOG("",2)'] + checks("R%", "%{LISTLAST}", "@LISTRESULT(32766)")
        answer = "\\r\\n".join(str(n) for n in range(40000))
        self.assertEqual(self.values(lines, script="text-answer %s\n" % answer), ["1", "32766", "32766"])


class FileDialogTest(ListingTestCase):
    """The file dialogs hand the program its own form of a path; a host path in the
    script goes through the host mapping (drive D: is a directory of its own here)."""

    def setUp(self):
        super().setUp()
        self._drive = tempfile.TemporaryDirectory(prefix="morven-drive-d-")
        self.drive = self._drive.name
        os.mkdir(os.path.join(self.drive, "Sub"))

    def tearDown(self):
        self._drive.cleanup()
        super().tearDown()

    def run_listing(self, listing, script=None, env=None, args=()):
        return super().run_listing(listing, script=script, env={"MORVEN_DRIVE_D": self.drive}, args=args)

    def run_dialog(self, call, script, after=()):
        """Runs the call (an expression) after a confirmed first open dialog (so that
        LastSelection is "C:\\VORHER"); returns (shown values, the call's log event)."""
        lines = ["DECLARE S$", 'LET S$ = @OPENDIALOG("erst","")', "LET S$ = %s" % call]
        lines += checks("%{DIALOGRESULT}", "S$", "${DIALOGCHOICE}", *after)
        run = self.run_body(lines, script="file C:\\VORHER\n" + script)
        self.assertExit(run, 0)
        return self.shown(run), run.of_kind("dialog")[1]

    def test_outcomes(self):
        d = self.drive
        # (name, call, script, DialogResult, result, LastSelection, logged kind and result)
        cases = [
            ("open with a filter", '@OPENDIALOG("Laden","Bilder|*.bmp")', "file C:\\BILD\\A.BMP\n",
             "1", "C:\\BILD\\A.BMP", "C:\\BILD\\A.BMP", "open", "C:\\BILD\\A.BMP"),
            ("open with a name", '@OPENDIALOG("Laden","brief.txt")', "file   a b.txt \n",
             "1", "a b.txt", "a b.txt", "open", "  a b.txt "),
            ("a filter without pairs", '@OPENDIALOG("","a|")', "file x\n", "1", "x", "x", "open", "x"),
            ("a host path on drive D", '@OPENDIALOG("Laden","")', "file %s/Sub/Grüße.txt\n" % d,
             "1", "D:\\Sub\\Grüße.txt", "D:\\Sub\\Grüße.txt", "open", "D:\\Sub\\Grüße.txt"),
            ("open cancelled", '@OPENDIALOG("Laden","")', "cancel\n", "2", "", "C:\\VORHER", "open", None),
            ("open without an answer", '@OPENDIALOG("Laden","")', "", "2", "", "C:\\VORHER", "open", None),
            ("save keeps LastSelection", '@SAVEDIALOG("Sichern","brief.txt")', "file %s/Sub/neu.txt\n" % d,
             "1", "D:\\Sub\\neu.txt", "C:\\VORHER", "save", "D:\\Sub\\neu.txt"),
            ("save cancelled", '@SAVEDIALOG("Sichern","")', "cancel\n", "2", "", "C:\\VORHER", "save", None),
        ]
        for name, call, script, result, text, selection, kind, logged in cases:
            with self.subTest(name):
                shown, event = self.run_dialog(call, script)
                self.assertEqual(shown, [result, text, selection])
                self.assertEqual(event, {"event": "dialog", "kind": kind, "title": event["title"], "result": logged})

    def test_folder_becomes_the_current_directory(self):
        for name, script, folder in [("host path", "file %s/Sub\n" % self.drive, "D:\\Sub\\"),
                                     ("program path", "file D:\\Sub\\\n", "D:\\Sub\\")]:
            with self.subTest(name):
                lines = ["DECLARE S$", 'LET S$ = @DIRDIALOG("Ordner")', 'ASSIGN #1,"hier.txt"', "REWRITE #1",
                         "CLOSE #1"] + checks("S$", "%{DIALOGRESULT}", "${CURDRIVE}")
                run = self.run_body(lines, script=script)
                self.assertExit(run, 0)
                self.assertEqual(self.shown(run), [folder, "1", "D:"])
                self.assertTrue(os.path.exists(os.path.join(self.drive, "Sub", "hier.txt")))
                os.remove(os.path.join(self.drive, "Sub", "hier.txt"))
                self.assertEqual(run.of_kind("dialog"),
                                 [{"event": "dialog", "kind": "folder", "title": "Ordner", "result": folder[:-1]
                                   if name == "host path" else folder}])

    def test_answer_for_another_dialog_does_not_fit(self):
        run = self.run_body(['EVAL @DIRDIALOG("")'], script="text-answer x\n")
        self.assertEqual(run.code, 3, run)


class MessageBoxCommandTest(ListingTestCase):
    # (style, script, DialogResult): the button chosen, or the default one unanswered.
    CASES = [
        (0, "", "1"),
        (1, "answer CANCEL\n", "2"),
        (2, "answer RETRY\n", "4"),
        (3, "answer CANCEL\n", "2"),
        (4, "answer NO\n", "7"),
        (36, "answer YES\n", "6"),
        (0x104, "", "7"),
    ]

    def test_button_codes(self):
        for style, script, result in self.CASES:
            with self.subTest(style=style):
                lines = ['MSGBOX "Titel","Text %d",%d' % (style, style)] + checks("%{DIALOGRESULT}")
                run = self.run_body(lines, script=script)
                self.assertExit(run, 0)
                self.assertEqual(self.shown(run), [result])
                self.assertEqual(run.boxes[0], {"event": "box", "caption": "Titel", "text": "Text %d" % style,
                                                "style": style, "answer": int(result)})

    def test_a_button_the_box_lacks_does_not_fit(self):
        self.assertEqual(self.run_body(['MSGBOX "a","b",0'], script="answer NO\n").code, 3)


class ListWindowsTest(ListingTestCase):
    def test_titles_beginning_with_the_text(self):
        lines = ["CLS", 'EVAL @CREATEDIALOG(0,"Rechner",0,0,100,100)', 'EVAL @CREATEDIALOG(0,"",0,0,100,100)',
                 'EVAL @CREATEDIALOG(0,"RECHNUNG 1",0,0,100,100)', 'EVAL @CREATEDIALOG(0,"Rec",0,0,100,100)',
                 'LISTWINDOWS "rech"'] + checks("%{LISTLAST}", "@LISTRESULT(0)", "@LISTRESULT(1)")
        # z-order: the window shown last is on top, so it comes first.
        self.assertEqual(self.values(lines), ["1", "RECHNUNG 1", "Rechner"])

    def test_full_list(self):
        lines = ["DECLARE I%", "CLS", "LET I% = 0", "WHILE @LT(I%,32768)", 'LISTADD "x"', "INC I%", "WEND",
                 'LISTWINDOWS ""']
        self.assertEqual(self.error(lines)[0], "Zu viele Elemente!")


# The timer's message comes while the file dialog is open; the program reads whether
# it came right after the dialog, before anything else lets messages through.
REAL_FILE_DIALOG_WITH_TIMER = """\
CLS
DECLARE S$, T%
SETTIMER 50
LET T% = %{TIMERFIRED}
LET S$ = @OPENDIALOG("Laden","")
LET T% = %{TIMERFIRED}
PRINT "Timer ";T%;" ";%{DIALOGRESULT}
END
"""

REAL_INPUT_BOX = """\
CLS
DECLARE S$
LET S$ = @INPUTBOX("Zahl?","Eingabe","7")
PRINT "Antwort ";S$;" ";%{DIALOGRESULT}
END
"""


REAL_LIST_DIALOG = """\
CLS
DECLARE S$
LISTADD "zwei"
LISTADD "eins"
LET S$ = @LISTDIALOG("Auswahl",3)
PRINT "Antwort ";S$;" ";%{LISTINDEX};" ";%{DIALOGRESULT}
END
"""


# Items of 250 bytes and then a short one: the field is filled while it stays below
# 63999 bytes, so the long items beyond that are left out and the short one is not.
REAL_EDIT_DIALOG = """\
CLS
DECLARE R%, I%
LET I% = 0
WHILE @LT(I%,300)
  LISTADD @REPEAT("a",250)
  INC I%
WEND
LISTADD "kurz"
LET R% = @EDITDIALOG("Liste",1)
PRINT "Antwort ";R%;" ";%{LISTLAST};" ";@LISTRESULT(%{LISTLAST})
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
        self.press_key("Return")

    def click_dialog(self, dialog, x, y):
        origin = dialog.translate_coords(self.display.screen().root, 0, 0)
        xtest.fake_input(self.display, X.MotionNotify, x=-origin.x + x, y=-origin.y + y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()
        time.sleep(0.3)

    def run_dialog(self, listing, title, actions):
        """Runs the program until it ends; returns its screen lines and dialog events."""
        program = self.assemble(listing)
        screen = self.path("screen.txt")
        with self.running(program, {"MORVEN_SCREEN_TEXT": screen}) as proc:
            dialog = self.wait_for(proc, lambda: self.dialog_window(title), "the dialog never showed")
            time.sleep(0.3)
            actions(dialog)
            out, err = proc.communicate(timeout=DEADLINE)
        self.assertEqual(proc.returncode, 0, err)
        with open(screen, encoding="utf-8") as f:
            lines = [line.rstrip() for line in f]
        with open(self.path("events.jsonl"), encoding="utf-8") as f:
            events = [json.loads(line) for line in f]
        return lines, [e for e in events if e["event"] == "dialog"]

    def test_list_dialog_item_clicked_and_confirmed_with_enter(self):
        def actions(dialog):
            self.click_dialog(dialog, 60, 20)  # the first item of the sorted list
            self.press_return()

        lines, dialogs = self.run_dialog(REAL_LIST_DIALOG, "Auswahl", actions)
        self.assertIn("Antwort eins 0 1", lines)
        self.assertEqual(dialogs, [{"event": "dialog", "kind": "list", "title": "Auswahl", "result": "eins"}])

    def test_edit_dialog_filled_below_its_limit_and_confirmed(self):
        kept, size = 0, 0
        while size + 252 < 63999:
            kept, size = kept + 1, size + 252

        lines, dialogs = self.run_dialog(REAL_EDIT_DIALOG, "Liste", lambda dialog: self.click_dialog(dialog, 40, 270))
        self.assertIn("Antwort 1 %d kurz" % kept, lines)  # kept long items and "kurz": last index = kept
        self.assertEqual(len(dialogs), 1)
        self.assertEqual(dialogs[0]["result"], "\r\n".join(["a" * 250] * kept + ["kurz"]))

    def test_input_box_typed_and_confirmed_with_enter(self):
        def actions(dialog):
            self.click_dialog(dialog, 200, 40)  # behind the default text "7" in the field
            self.type_text("42")
            time.sleep(0.3)
            self.press_return()

        lines, dialogs = self.run_dialog(REAL_INPUT_BOX, "Eingabe", actions)
        self.assertIn("Antwort 742 1", lines)
        self.assertEqual(dialogs, [{"event": "dialog", "kind": "input", "title": "Eingabe", "result": "742"}])

    def test_timers_fire_while_a_file_dialog_is_open(self):
        def actions(dialog):
            time.sleep(0.5)
            dialog.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.press_key("Escape")

        lines, dialogs = self.run_dialog(REAL_FILE_DIALOG_WITH_TIMER, "Laden", actions)
        self.assertIn("Timer 1 2", lines)
        self.assertEqual(dialogs, [{"event": "dialog", "kind": "open", "title": "Laden", "result": None}])


if __name__ == "__main__":
    main()
