"""Programs of one or two lines that once overflowed 32-bit arithmetic (UBSan, in the
sanitizer build) or walked billions of cells, found by fuzzing whole programs: each
must end as a normal run ends, with exit code 0, in both builds. Their coordinates
and sizes are bounded where they meet the host (the page's factor 10, the blitter,
the text screen)."""
import os

from harness import main
from interp import ListingTestCase
from PIL import Image

# (name, statements, needs a print job)
CASES = [
    ("stretched bitmap on a page", ['LOADSIZEDBMP "pic.bmp",,-434567890,;0'], True),
    ("pie on a page", ["PIE ,-,;247483648,5"], True),
    ("chord on a page", ["CHORD 2147483647,-2147483647-2147483647,2147483647;1,1;2,2"], True),
    ("line on a page", ["LINE 2147483647,2147483647-2147483647,-2147483647"], True),
    ("bitmap at the edge", ['LOADBMP "pic.bmp",,$7fffffff;2'], False),
    ("icon at the edge", ['DRAWICON "MORVEN",2147483647,1'], False),
    ("text box below the screen", ["TBOX 2147483647,-,2;1"], False),
    ("screen copy from the edge", ["SCREENCOPY 2147483647,0-10,10"], False),
    ("flat edit field of the lowest height", ['EVAL @MULTIEDIT(%{MAINWINDOW},"x",0,0,100,-2147483648)'], False),
]


class ProgramBounds(ListingTestCase):
    def test_extreme_coordinates_end_normally(self):
        Image.new("RGB", (8, 4), (200, 0, 0)).save(self.path("pic.bmp"))
        os.mkdir(self.path("pdf"))
        for name, statements, printing in CASES:
            with self.subTest(name):
                body = (["STARTPRINT"] + statements + ["ENDPRINT"]) if printing else (["CLS"] + statements)
                result = self.run_listing("\n".join(body) + "\nEND\n",
                                          env={"MORVEN_PRINTER": "pdf:" + self.path("pdf")})
                self.assertExit(result, 0)
                self.assertEqual([b for b in result.boxes if "Bitmap" in b["caption"]], [])

    def test_a_saved_picture_is_no_larger_than_the_display(self):
        # A height read from a window handle made a 110 MB file of white; the picture
        # of the window is at most the display's size (1024 x 768 headless).
        result = self.run_listing('CLS\nSAVEBMP "BIG.BMP",0,0-560,65540\n'
                                  'EVAL @MSGBOX(@CONCAT(%{BMPWIDTH},@CONCAT(",",%{BMPHEIGHT})),"size",0)\nEND\n')
        self.assertExit(result, 0)
        self.assertEqual([b["text"] for b in result.boxes if b["caption"] == "size"], ["560,768"])
        with Image.open(self.path("BIG.BMP")) as picture:
            self.assertEqual(picture.size, (560, 768))

    def test_a_field_is_no_wider_than_a_short_string(self):
        # STRINGWIDTH 147483648 and one PRINT wrote 147 MB; a field is padded to 255
        # characters at most, as the number rule's width is.
        result = self.run_listing('STRINGWIDTH 147483648\nASSIGN #1,"OUT.TXT"\nREWRITE #1\nPRINT #1,""\n'
                                  'PRINT #1,"abc"\nCLOSE #1\nEND\n')
        self.assertExit(result, 0)
        with open(self.path("OUT.TXT"), "rb") as f:
            self.assertEqual(f.read(), b" " * 255 + b"\r\n" + b" " * 252 + b"abc\r\n")


if __name__ == "__main__":
    main()
