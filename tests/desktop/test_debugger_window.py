"""A program stopped in the debugger keeps its window alive on a real desktop: covered
by another window and uncovered again, it is painted again while the program waits at
a breakpoint, and it goes on when the debugger says so."""
import os
import subprocess

from desktop import DesktopTestCase
from harness import MORVEN_TOOL, MORVRUN, main
from Xlib import X

PROGRAM = """DECLARE X&
PLACEWINDOW 100,100-400,300
TITLE "Angehalten"
BRUSH 1,@RGB(31,0,0)
RECTANGLE 20,20-200,150
LET X& = 1
LET X& = 2
"""


class StoppedWindow(DesktopTestCase):
    def red_inside(self, window):
        x, y, _, _ = self.geometry(window)
        return self.screenshot().getpixel((x + 100, y + 80)) == (255, 0, 0)

    def test_a_stopped_program_repaints_its_window(self):
        program = self.assemble(PROGRAM)
        env = dict(os.environ, DISPLAY=self.name, HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                   MORVEN_RUNTIME=os.path.abspath(MORVRUN), MORVEN_AUDIO="none")
        env.pop("MORVEN_HEADLESS", None)
        proc = subprocess.Popen([MORVEN_TOOL, "debug", program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=env, cwd=self.dir)
        self.addCleanup(lambda: proc.poll() is None and proc.kill())
        proc.stdin.write(b"break 7\nrun\n")
        proc.stdin.flush()
        output = b""
        while b"Breakpoint 1, line 7" not in output:
            line = proc.stdout.readline()
            if not line:
                self.fail("the debugger ended: %s" % proc.stderr.read().decode(errors="replace"))
            output += line
        window = self.wait_window(proc, "Angehalten")
        self._wait_until(lambda: True if self.red_inside(window) else None, "the rectangle was not drawn", proc)

        # Another window covers the stopped program's window, then goes away.
        x, y, width, height = self.geometry(window)
        screen = self.display.screen()
        cover = screen.root.create_window(x - 10, y - 10, width + 20, height + 20, 0, screen.root_depth,
                                          background_pixel=screen.white_pixel, override_redirect=True)
        cover.map()
        self.display.sync()
        self._wait_until(lambda: True if not self.red_inside(window) else None, "the cover did not cover", proc)
        cover.destroy()
        self.display.sync()
        self._wait_until(lambda: True if self.red_inside(window) else None,
                         "the stopped program's window was not painted again", proc)

        out, err = proc.communicate(b"continue\n", timeout=30)
        self.assertEqual(proc.returncode, 0, err.decode(errors="replace"))
        self.assertIn(b"[the program ended with exit code 0]", out)


if __name__ == "__main__":
    main()
