"""Other programs' windows on the X server: a Tk window of another process is found
by its title and receives typed keys (XTEST), including characters the server's
keyboard map lacks; another runtime's window found so takes messages over the link
between runtimes."""
import os
import shutil
import subprocess

from harness import main
from xserver import DEADLINE, XServerTestCase

WISH = shutil.which("wish")
assert WISH, "wish is missing: scripts/deps.sh installs the tk package"
ENTRY_WINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "foreign", "entry_window.tcl")
TITLE = "Lagerliste Halle 7"

PROGRAM = """\
DECLARE H&,N&
CLS
LET H& = @FINDWINDOW("lagerliste h")
PRINT "Gefunden ";@NE(H&,0)
PRINT "Eigenes ";@EQ(H&,%{MAINWINDOW})
PRINT "Wieder ";@EQ(H&,@FINDWINDOW("LAGERLISTE"))
PRINT "Keines ";@FINDWINDOW("Lagerliste Halle 8")
PRINT "Titel ";@GETTEXT(H&)
PRINT "Nachricht ";@POSTMSG(H&,1000,0,0)
LET N& = @SENDKEYS(H&,"Gr{\xfc}\xdfe, +(abc)x{BS}")
PRINT "Tasten ";N&
LET N& = @SENDVKEY(@AND(H&,65535),190)
LET N& = @SENDKEYS(0," ok")
LET N& = @SENDKEYS(@AND(H&,65535),"{ENTER}")
END
"""

# Another runtime under its own title waits for message 1234 and shows its lParam.
PARTNER = """\
DECLARE N&
TITLE "Partner B"
CLS
WHILE @NE(N&,1234)
  DOEVENT
  LET N& = %{MSGNUMBER}
WEND
PRINT "Wert ";%{MSGLPARAM}
END
"""

SENDER = """\
DECLARE H&
CLS
LET H& = @FINDWINDOW("partner b")
PRINT "Gefunden ";@NE(H&,0)
PRINT "Gesendet ";@POSTMSG(H&,1234,0,77)
END
"""


class ForeignWindows(XServerTestCase):
    def start_entry_window(self):
        """The other program, on this X server; returns once its field has the focus."""
        env = dict(os.environ, DISPLAY=":%d" % self.number)
        proc = subprocess.Popen([WISH, ENTRY_WINDOW, TITLE], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, encoding="utf-8")
        self.addCleanup(lambda: (proc.kill(), proc.wait()) if proc.poll() is None else None)
        self.assertEqual(proc.stdout.readline().strip(), "READY", proc.stderr.read() if proc.poll() else "")
        return proc

    def test_another_program_is_found_by_title_and_typed_into(self):
        entry = self.start_entry_window()
        screen = self.path("screen.txt")
        with self.running(self.assemble(PROGRAM), {"MORVEN_SCREEN_TEXT": screen}) as proc:
            lines = self.screen_after_end(proc, screen)
        self.assertEqual(lines[:7], ["Gefunden 1", "Eigenes 0", "Wieder 1", "Keines 0", "Titel " + TITLE,
                                     "Nachricht 0", "Tasten 1"])
        out, _ = entry.communicate(timeout=DEADLINE)
        self.assertEqual(out.strip(), "TEXT Gr\u00fc\u00dfe, ABC. ok")
        # the key codes lent to "\u00fc" and "\u00df" were given back at the end
        self.assertEqual(self.keysyms_on_keys() & {0xFC, 0xDF}, set())

    def test_another_runtime_found_on_the_desktop_takes_messages(self):
        runtime_dir = self.path("run")
        os.mkdir(runtime_dir, 0o700)
        screens = [self.path("b.txt"), self.path("a.txt")]
        with self.running(self.assemble(PARTNER, "b.mvc"), {"MORVEN_SCREEN_TEXT": screens[0],
                                                            "XDG_RUNTIME_DIR": runtime_dir}) as partner:
            self.wait_for(partner, lambda: self.window_titled("Partner B"), "the partner's window never showed")
            with self.running(self.assemble(SENDER, "a.mvc"), {"MORVEN_SCREEN_TEXT": screens[1],
                                                               "XDG_RUNTIME_DIR": runtime_dir}) as sender:
                self.assertEqual(self.screen_after_end(sender, screens[1])[:2], ["Gefunden 1", "Gesendet 1"])
            self.assertEqual(self.screen_after_end(partner, screens[0])[0], "Wert 77")

    def window_titled(self, title):
        """A mapped top-level window with that title, or None."""
        for child in self.display.screen().root.query_tree().children:
            try:
                if title in str(child.get_wm_name()) and child.get_attributes().map_state:
                    return child
            except Exception:
                continue
        return None

    def keysyms_on_keys(self):
        """Every key symbol of the server's keyboard map, read from the server."""
        first = self.display.display.info.min_keycode
        count = self.display.display.info.max_keycode - first + 1
        return {sym for row in self.display.get_keyboard_mapping(first, count) for sym in row}


if __name__ == "__main__":
    main()
