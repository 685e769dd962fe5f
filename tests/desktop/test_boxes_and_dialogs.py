"""Message boxes and the standard file dialogs on a real desktop: their buttons and
labels are German whatever the host's language (read off the screen), a box sits in
the middle of the screen, the letter after "&" answers it, and the program gets the
same answers as the same program headless with script lines."""
import time

from desktop import SCREEN, DesktopTestCase
from harness import main

PROGRAM = """\
DECLARE A$
WINDOWSTYLE 31
PLACEWINDOW 100,80-500,300
TITLE "Dialoge"
PRINT "Start"
MSGBOX "Frage","Kunde speichern?",36
MSGBOX "Fehler","Datei gesperrt.",2
MSGBOX "Hinweis","Weiter?",16385
LET A$ = @OPENDIALOG("Datei suchen","Texte|*.txt")
LET A$ = @SAVEDIALOG("Sichern unter","brief.txt")
END
"""

# (caption, the words its buttons show, the key a person presses, the button it chooses)
BOXES = [
    ("Frage", ["Ja", "Nein"], ("n",), 7),
    ("Fehler", ["Abbrechen", "Wiederholen", "Ignorieren"], ("w",), 4),
    ("Hinweis", ["OK", "Abbrechen", "Hilfe"], ("Escape",), 2),
]


class BoxesAndDialogs(DesktopTestCase):
    def answers(self, events):
        return [(e["event"], e.get("caption", e.get("title")), e.get("answer", e.get("result"))) for e in events
                if e["event"] in ("box", "dialog")]

    def words(self):
        """The words on the screen, in lower case without the marks OCR reads into them."""
        return [word.strip("&|_.,:;»«").lower() for word in self.text_on_screen().split()]

    def test_german_boxes_in_the_middle_and_german_file_dialogs(self):
        self.write("kunden.txt", "Meier\n")
        program = self.assemble(PROGRAM)
        with self.running(program) as proc:
            self.wait_window(proc, "Dialoge")
            for caption, labels, keys, _ in BOXES:
                box = self.wait_window(proc, caption)
                time.sleep(0.5)
                x, y, w, h = self.geometry(box)
                # Centred, its frame (a title bar of some 20 pixels above) included.
                self.assertLessEqual(abs(x + w / 2 - SCREEN[0] / 2), 4, (caption, x, w))
                self.assertLessEqual(abs(y - 10 + h / 2 - SCREEN[1] / 2), 14, (caption, y, h))
                words = self.words()
                for label in labels:
                    self.assertIn(label.lower(), words, (caption, words))
                for english in ("yes", "no", "cancel", "retry", "ignore", "abort", "help"):
                    self.assertNotIn(english, words, (caption, words))
                self.key(*keys)
                self.wait_gone(proc, caption)

            opened = self.wait_window(proc, "Datei suchen")
            time.sleep(0.8)
            self.assertGerman(opened, ["Suchen in", "Dateiname", "Dateien des Typs", "Abbrechen"])
            self.type("kunden.txt")
            self.key("Return")

            saved = self.wait_window(proc, "Sichern unter")
            time.sleep(0.8)
            self.assertGerman(saved, ["Speichern", "Abbrechen", "Dateiname"])
            self.key("Return")  # the name the program offered
            self.ended(proc)
        real = self.answers(self.events())

        script = "answer NO\nanswer RETRY\nanswer CANCEL\nfile C:\\kunden.txt\nfile C:\\brief.txt\n"
        result = self.run_program(program, script=script)
        self.assertExit(result, 0)
        self.assertEqual(real, [("box", "Frage", 7), ("box", "Fehler", 4), ("box", "Hinweis", 2),
                                ("dialog", "Datei suchen", "C:\\kunden.txt"), ("dialog", "Sichern unter", "C:\\brief.txt")])
        self.assertEqual(self.answers(result.events), real)

    def assertGerman(self, dialog, labels):
        """The dialog's labels read off the screen: German ones, no English ones."""
        text = self.text_on_screen()
        for label in labels:
            self.assertIn(label, text)
        for english in ("Look in", "File name", "Files of type", "Cancel", "Save", "Open", "Size", "Date Modified"):
            self.assertNotIn(english, text)


if __name__ == "__main__":
    main()
