"""An X server of the test's own: Xvfb on a free display, a client connection to it,
and what the tests read off the screen (morvrun's main window, its client area)."""
import contextlib
import os
import select
import shutil
import subprocess
import time

from harness import MORVRUN, MorvenTestCase, stop_process

from Xlib import X, XK, display as xdisplay  # python3-xlib, installed by scripts/deps.sh
from Xlib.ext import xtest

XVFB = shutil.which("Xvfb")
assert XVFB, "Xvfb is missing: scripts/deps.sh installs the xvfb package"
MENU_ROW = 19     # the menu bar "LEER" above the client area
DEADLINE = 60     # seconds to wait for the X server and the window


@contextlib.contextmanager
def killed_on_leaving(proc):
    """The process, killed if it still runs when the block is left."""
    try:
        yield proc
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def start_xvfb(size=(1024, 768)):
    """Xvfb on a free display and a client connection to it, once it answers; returns
    (process, connection, display number). The server picks the number itself
    (-displayfd): it takes the first display whose lock and sockets it can get, so two
    tests starting at once, or another X server on the machine, never share one."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen([XVFB, "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % size,
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as announced:
            ready, _, _ = select.select([announced], [], [], DEADLINE)
            text = announced.readline().strip() if ready else ""
        if not text.isdigit():
            raise RuntimeError("Xvfb announced no display (exit code %s)" % xvfb.poll())
        number = int(text)
        until = time.monotonic() + DEADLINE
        while True:
            try:
                return xvfb, xdisplay.Display(":%d" % number), number
            except Exception:
                if time.monotonic() > until or xvfb.poll() is not None:
                    raise
                time.sleep(0.1)
    except BaseException:
        xvfb.kill()
        xvfb.wait()
        raise


class XServerTestCase(MorvenTestCase):
    """A test with an X server of its own (Xvfb on a free display) and a client of it."""

    def setUp(self):
        super().setUp()
        self.xvfb, self.display, self.number = start_xvfb()
        # Cleanups rather than tearDown: they run also when a subclass's setUp fails
        # after this one.
        self.addCleanup(stop_process, self.xvfb)
        self.addCleanup(self.display.close)

    def main_window(self):
        """The top-level X window of morvrun's main window, or None."""
        for child in self.display.screen().root.query_tree().children:
            try:
                name = child.get_wm_name()
                attrs = child.get_attributes()
            except Exception:
                continue
            if name and "RUNTIME 6.0-NT" in str(name) and attrs.map_state == X.IsViewable:
                return child
        return None

    def client_pixels(self, window, width, height, top=0):
        """A screenshot of the client area (below the menu bar) from client row `top`
        (-MENU_ROW: the menu bar's): rows of (r, g, b)."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.display.screen().root, 0, 0)
        x, y = -origin.x, -origin.y + MENU_ROW + top
        image = self.display.screen().root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        bpp = len(data) // (width * height)
        self.assertGreaterEqual(geometry.width, width)
        return [[(data[(r * width + c) * bpp + 2], data[(r * width + c) * bpp + 1], data[(r * width + c) * bpp])
                 for c in range(width)] for r in range(height)]


    def running(self, program, extra_env=None):
        """morvrun running the program on this X server; killed if the test leaves it."""
        return killed_on_leaving(self.start_morvrun(program, extra_env))

    def wait_for(self, proc, probe, what):
        """Polls probe() until it gives something other than None, while morvrun runs."""
        until = time.monotonic() + DEADLINE
        while True:
            self.assertIsNone(proc.poll(), proc.stderr.read() if proc.poll() is not None else "")
            found = probe()
            if found is not None:
                return found
            self.assertLess(time.monotonic(), until, what)
            time.sleep(0.2)

    def start_morvrun(self, program, extra_env=None):
        """morvrun on this X server with Qt's xcb platform."""
        env = {k: v for k, v in os.environ.items() if k not in ("MORVEN_HEADLESS", "WAYLAND_DISPLAY")}
        env.update({"DISPLAY": ":%d" % self.number, "QT_QPA_PLATFORM": "xcb",
                    "MORVEN_LOG": self.path("events.jsonl")})
        env.update(extra_env or {})
        return subprocess.Popen([MORVRUN, program], env=env, cwd=self.dir, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def screen_after_end(self, proc, screen):
        """Waits for morvrun to end normally; the lines of its screen text file."""
        out, err = proc.communicate(timeout=DEADLINE)
        self.assertEqual(proc.returncode, 0, err)
        with open(screen, encoding="utf-8") as f:
            return [line.rstrip() for line in f]

    def click_client(self, window, x, y, button=1):
        """A real mouse click (XTEST) at client coordinates of the window; button 3 is
        the right one."""
        origin = window.translate_coords(self.display.screen().root, 0, 0)
        xtest.fake_input(self.display, X.MotionNotify, x=-origin.x + x, y=-origin.y + MENU_ROW + y)
        xtest.fake_input(self.display, X.ButtonPress, button)
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def press_key(self, name):
        """Presses and releases the key of an X keysym name ("a", "Return", "Escape")."""
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def type_text(self, text):
        """Real key presses (XTEST) of lower-case letters and digits."""
        for ch in text:
            code = self.display.keysym_to_keycode(XK.string_to_keysym(ch))
            xtest.fake_input(self.display, X.KeyPress, code)
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()
