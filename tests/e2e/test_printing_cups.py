"""Printing to a real CUPS queue. The test starts its own scheduler (cupsd, as its
child, with a private configuration, spool and log directories and a private socket)
with a cups-pdf queue, prints by the queue's name and as CUPS' default destination,
and finds the pages in the PDF files the queue writes.

cups-pdf reads its settings only from the system's CUPS directory: an instance file
of its own (/etc/cups/cups-pdf-<instance>.conf) points its output into the test's
directory for the span of the test and is removed afterwards."""
import glob
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import main
from interp import ListingTestCase
from printing_env import AREA_INCHES, is_dark, page_count, render

CUPSD = "/usr/sbin/cupsd"
CUPS_PDF_PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"
QUEUE = "MorvenPDF"
WAIT_SECONDS = 90

CUPS_FILES_CONF = """ServerRoot {root}/etc
RequestRoot {root}/spool
TempDir {root}/tmp
CacheDir {root}/cache
StateDir {root}/state
AccessLog {root}/log/access_log
ErrorLog {root}/log/error_log
PageLog {root}/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
Sandboxing Relaxed
"""

CUPSD_CONF = """LogLevel info
Listen {root}/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
"""

CUPS_PDF_CONF = """Out {root}/pdf
AnonDirName {root}/pdf
Spool {root}/cups-pdf-spool
Log {root}/log
Grp root
"""


class PrivateCups:
    """A scheduler of the test's own with one cups-pdf queue, also the default."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="morven-cups-")
        # The filters run as the user lp: they must reach the spool through it.
        os.chmod(self.root, 0o755)
        for sub in ("etc", "spool", "tmp", "cache", "state", "log", "pdf"):
            os.makedirs(os.path.join(self.root, sub))
        for sub in ("tmp", "pdf"):
            os.chmod(os.path.join(self.root, sub), 0o777)
        self.instance = "morventest%d" % os.getpid()
        self.instance_conf = "/etc/cups/cups-pdf-%s.conf" % self.instance
        self.env = {"CUPS_SERVER": os.path.join(self.root, "cups.sock")}
        self.process = None

    def write(self, name, text):
        with open(name, "w") as f:
            f.write(text.format(root=self.root))

    def start(self):
        self.write(os.path.join(self.root, "etc", "cups-files.conf"), CUPS_FILES_CONF)
        self.write(os.path.join(self.root, "etc", "cupsd.conf"), CUPSD_CONF)
        self.write(self.instance_conf, CUPS_PDF_CONF)
        self.process = subprocess.Popen([CUPSD, "-f", "-c", os.path.join(self.root, "etc", "cupsd.conf"),
                                         "-s", os.path.join(self.root, "etc", "cups-files.conf")],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + WAIT_SECONDS
        while "scheduler is running" not in self.tool(["lpstat", "-r"]).stdout:
            if time.time() > deadline or self.process.poll() is not None:
                raise AssertionError("cupsd did not start: %s" % self.log())
            time.sleep(0.2)
        for command in (["lpadmin", "-p", QUEUE, "-E", "-v", "cups-pdf:/" + self.instance, "-P", CUPS_PDF_PPD],
                        ["lpadmin", "-d", QUEUE]):
            proc = self.tool(command)
            if proc.returncode != 0:
                raise AssertionError("%s: %s" % (command, proc.stderr))

    def tool(self, command):
        return subprocess.run(command, capture_output=True, text=True, timeout=60, env=dict(os.environ, **self.env))

    def log(self):
        path = os.path.join(self.root, "log", "error_log")
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as f:
            return f.read()[-3000:]

    def wait_for_pdfs(self, count):
        """The PDF files the queue wrote, once `count` of them are complete."""
        deadline = time.time() + WAIT_SECONDS
        while True:
            files = sorted(glob.glob(os.path.join(self.root, "pdf", "*.pdf")))
            complete = all(subprocess.run(["pdfinfo", f], capture_output=True).returncode == 0 for f in files)
            if len(files) >= count and complete:
                return files
            if time.time() > deadline:
                raise AssertionError("the queue wrote %r; log: %s" % (files, self.log()))
            time.sleep(0.3)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if os.path.exists(self.instance_conf):
            os.remove(self.instance_conf)
        shutil.rmtree(self.root, ignore_errors=True)


class CupsPrintingTest(ListingTestCase):
    def setUp(self):
        super().setUp()
        self.cups = PrivateCups()
        self.addCleanup(self.cups.stop)
        self.cups.start()

    def run_print(self, title, text, env):
        listing = "\n".join(['STARTPRINT "%s"' % title, 'CREATEFONT "Arial",-30,0,1,0,0',
                             'TEXTOUT 100,100,"%s"' % text, "PEN 0,1,0", "LINE 10,200-630,200",
                             "NEWPAGE", 'TEXTOUT 100,100,"Seite2"', "ENDPRINT"]) + "\n"
        return self.run_listing(listing, env=dict(self.cups.env, **env))

    def longest_dark_run(self, pdf, page):
        """The longest horizontal run of dark pixels on the page rendered at 50 dpi."""
        image = render(pdf, page, 50, self.path("page"))
        longest = 0
        for y in range(image.height):
            run = 0
            for x in range(image.width):
                run = run + 1 if is_dark(image.getpixel((x, y))) else 0
                longest = max(longest, run)
        return longest

    def test_a_job_by_queue_name_and_on_the_default_destination(self):
        # The queue's pipeline (PostScript and back) keeps the pictures of the glyphs but
        # not their text, so the pages are checked by their pictures.
        line = 620 * 10 / 6400 * AREA_INCHES[0] * 50  # LINE 10,200-630,200 at 50 dpi
        result = self.run_print("Rechnung 4711", "Warenkorb", {"MORVEN_PRINTER": QUEUE})
        self.assertExit(result, 0)
        self.assertEqual(result.of_kind("print"),
                         [{"event": "print", "document": "Rechnung 4711", "pages": 2, "destination": QUEUE}])
        [pdf] = self.cups.wait_for_pdfs(1)
        self.assertEqual(page_count(pdf), 2)
        # The queue's filters may fit the page to its paper by a few per cent.
        self.assertAlmostEqual(self.longest_dark_run(pdf, 1), line, delta=line * 0.05)
        self.assertTrue(0 < self.longest_dark_run(pdf, 2) < line / 2)
        # Without MORVEN_PRINTER the job goes to CUPS' default destination.
        result = self.run_print("Lieferschein", "Standard", {"MORVEN_PRINTER": ""})
        self.assertExit(result, 0)
        self.assertEqual(result.of_kind("print"),
                         [{"event": "print", "document": "Lieferschein", "pages": 2, "destination": QUEUE}])
        second = [f for f in self.cups.wait_for_pdfs(2) if f != pdf]
        self.assertEqual(page_count(second[0]), 2)

if __name__ == "__main__":
    main()
