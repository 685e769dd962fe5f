"""A real desktop of the test's own: Xvfb on a free display with the Openbox window
manager, real mouse and keyboard input through XTEST, and what the tests read off the
screen (windows by title, their frames, screenshots, the text on them).

Input is sent as a person's hand makes it: a quick click is a press and a release
back to back in one request, as a touchpad tap or `xdotool click` makes it."""
import os
import shutil
import subprocess
import sys
import time
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import MORVRUN, MorvenTestCase, stop_process  # noqa: E402
from xserver import DEADLINE, killed_on_leaving, start_xvfb  # noqa: E402

from PIL import Image  # noqa: E402  python3-pil
from Xlib import X, XK, Xatom  # noqa: E402  python3-xlib
from Xlib.ext import xtest  # noqa: E402

OPENBOX = shutil.which("openbox")
TESSERACT = shutil.which("tesseract")
assert OPENBOX and TESSERACT, "scripts/deps.sh installs openbox and tesseract-ocr"
SCREEN = (1024, 768)


class DesktopTestCase(MorvenTestCase):
    """A test with an X server and a window manager of its own."""

    def setUp(self):
        super().setUp()
        warnings.simplefilter("ignore", ResourceWarning)  # python-xlib leaves sockets to the collector
        self.xvfb, self.display, self.number = start_xvfb(SCREEN)
        self.name = ":%d" % self.number
        self.addCleanup(stop_process, self.xvfb)
        self.addCleanup(self.display.close)
        env = dict(os.environ, DISPLAY=self.name, HOME=self.dir)
        self.wm = subprocess.Popen([OPENBOX, "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(stop_process, self.wm)
        self._wait_until(self._window_manager_running, "the window manager never started")

    def _window_manager_running(self):
        check = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        prop = self.display.screen().root.get_full_property(check, Xatom.WINDOW)
        return True if prop is not None and prop.value else None

    def _wait_until(self, probe, what, proc=None, deadline=DEADLINE):
        until = time.monotonic() + deadline
        while True:
            if proc is not None and proc.poll() is not None:
                self.fail("%s: morvrun ended (%s): %s" % (what, proc.returncode, proc.stderr.read().decode(errors="replace")))
            found = probe()
            if found is not None:
                return found
            if time.monotonic() > until:
                self.fail(what)
            time.sleep(0.1)

    # ---- morvrun on this desktop -------------------------------------------------

    def running(self, program, extra_env=None, args=()):
        """morvrun running the program on this desktop; killed if the test leaves it."""
        env = {k: v for k, v in os.environ.items() if k not in ("MORVEN_HEADLESS", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update({"DISPLAY": self.name, "MORVEN_LOG": self.path("events.jsonl"), "HOME": self.dir,
                    "MORVEN_AUDIO": "none", "MORVEN_PRINTER": "none",
                    "XDG_RUNTIME_DIR": self.dir})
        env.update(extra_env or {})
        return killed_on_leaving(subprocess.Popen([MORVRUN, program] + list(args), env=env, cwd=self.dir,
                                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE))

    def ended(self, proc, code=0):
        """Waits for morvrun to end with `code`."""
        try:
            _, err = proc.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            _, err = proc.communicate()
            self.fail("morvrun did not end: %s" % err.decode(errors="replace"))
        self.assertEqual(proc.returncode, code, err.decode(errors="replace"))

    def events(self):
        return self._events(self.path("events.jsonl"))

    # ---- windows -----------------------------------------------------------------

    def _all_windows(self, window=None):
        window = window or self.display.screen().root
        try:
            children = window.query_tree().children
        except Exception:
            return
        for child in children:
            yield child
            yield from self._all_windows(child)

    def find_window(self, title):
        """The viewable client window whose title contains `title`, or None."""
        for w in self._all_windows():
            try:
                name = w.get_full_text_property(self.display.intern_atom("_NET_WM_NAME")) or w.get_wm_name()
                if name and title in str(name) and w.get_attributes().map_state == X.IsViewable:
                    return w
            except Exception:
                continue
        return None

    def wait_window(self, proc, title):
        return self._wait_until(lambda: self.find_window(title), "no window titled %r showed" % title, proc)

    def wait_gone(self, proc, title):
        self._wait_until(lambda: True if self.find_window(title) is None else None,
                         "the window %r stayed" % title, proc)

    def geometry(self, window):
        """(x, y, width, height) of the window's inside on the screen."""
        g = window.get_geometry()
        origin = window.translate_coords(self.display.screen().root, 0, 0)
        return (-origin.x, -origin.y, g.width, g.height)

    def frame_origin(self, window):
        """Where the window manager's frame of the window begins on the screen (its
        outer corner, as Windows' window rectangle counts it)."""
        extents = window.get_full_property(self.display.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        self.assertIsNotNone(extents, "the window manager reports no frame")
        left, _, top, _ = extents.value
        x, y, _, _ = self.geometry(window)
        return (x - left, y - top)

    # ---- input -------------------------------------------------------------------

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    def click(self, x, y, button=1, hold=0.0):
        """A click at screen coordinates: press and release back to back (hold 0), as a
        tap does, or held for `hold` seconds."""
        self.move(x, y)
        time.sleep(0.05)
        xtest.fake_input(self.display, X.ButtonPress, button)
        if hold:
            self.display.sync()
            time.sleep(hold)
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def click_in(self, window, x, y, **kwargs):
        """A click at coordinates inside the window."""
        wx, wy, _, _ = self.geometry(window)
        self.click(wx + x, wy + y, **kwargs)

    def _keycode(self, name):
        code = self.display.keysym_to_keycode(XK.string_to_keysym(name))
        self.assertNotEqual(code, 0, "no key for %r" % name)
        return code

    def key(self, name, *modifiers, hold=0.0):
        """Presses and releases a key by its X keysym name ("Tab", "Return", "a"), with
        modifier keys ("Alt_L", "Shift_L") held around it; `hold` seconds between the
        key's press and release, as a person's finger rests on it."""
        held = [self._keycode(m) for m in modifiers]
        for code in held:
            xtest.fake_input(self.display, X.KeyPress, code)
        code = self._keycode(name)
        xtest.fake_input(self.display, X.KeyPress, code)
        if hold:
            self.display.sync()
            time.sleep(hold)
        xtest.fake_input(self.display, X.KeyRelease, code)
        for code in reversed(held):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    KEY_NAMES = {" ": "space", ".": "period", "-": "minus", ",": "comma", "/": "slash"}

    def type(self, text):
        """Types lower-case letters, digits, spaces and . - , / as key presses."""
        for ch in text:
            self.key(self.KEY_NAMES.get(ch, ch))

    # ---- the screen --------------------------------------------------------------

    def screenshot(self, name=None):
        """The whole screen as a PIL image (saved into the scratch directory as NAME.png
        when named, to look at when a test fails)."""
        root = self.display.screen().root
        raw = root.get_image(0, 0, SCREEN[0], SCREEN[1], X.ZPixmap, 0xFFFFFFFF)
        image = Image.frombytes("RGB", SCREEN, raw.data, "raw", "BGRX")
        if name:
            image.save(self.path(name + ".png"))
        return image

    def text_on_screen(self, box=None):
        """The words tesseract reads in a part of the screen (x0, y0, x1, y1), enlarged
        three times so that the toolkit's small type reads reliably."""
        image = self.screenshot()
        if box is not None:
            image = image.crop(box)
        image = image.convert("L").resize((image.width * 3, image.height * 3), Image.LANCZOS)
        source = self.path("ocr.png")
        image.save(source)
        out = subprocess.run([TESSERACT, source, "-", "-l", "deu", "--psm", "11"], capture_output=True, timeout=120)
        return out.stdout.decode("utf-8", errors="replace")


def window_text(path):
    """The lines a program wrote (Windows-1252, CR LF) as text."""
    with open(path, "rb") as f:
        return f.read().decode("cp1252").replace("\r\n", "\n").splitlines()
