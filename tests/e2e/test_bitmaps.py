"""Bitmaps end to end: BMP files drawn plain, stretched and transparently, read in
every depth Pillow writes, saved in the runtime's exact layout and read back by
Pillow; the memory bitmap and its copies with the raster modes; window copies; the
clipboard's bitmap; icons and mouse pointers; the warnings and errors."""
import struct

from PIL import Image

from harness import main
from pictures import BLACK, BLUE, GREEN, RED, WHITE, WINDOW, PictureTestCase, value


def quadrants(size=8):
    """A picture of four coloured quadrants: red, green / blue, black (top-left first)."""
    image = Image.new("RGB", (size, size), WHITE)
    half = size // 2
    for x in range(size):
        for y in range(size):
            image.putpixel((x, y), [[RED, GREEN], [BLUE, BLACK]][y >= half][x >= half])
    return image


class BitmapTest(PictureTestCase):
    def test_pillow_files_of_every_depth_are_drawn_with_their_pixels(self):
        source = quadrants()
        variants = [
            ("1-bit", source.convert("1", dither=Image.Dither.NONE), 2),
            ("8-bit", source.convert("P", palette=Image.Palette.ADAPTIVE, colors=256), 256),
            ("24-bit", source, 1 << 24),
            ("32-bit", source.convert("RGBA"), 1),  # 2 to the power of (32 AND 31)
        ]
        for label, image, colours in variants:
            with self.subTest(label):
                image.save(self.path("p.bmp"))
                result, shot = self.picture(['LOADBMP "p.bmp",20,30;0'] + value("%{BMPCOLORS}") +
                                            value("%{BMPWIDTH}"))
                expected = image.convert("RGB")
                for x in range(8):
                    for y in range(8):
                        self.assertEqual(shot.getpixel((20 + x, 30 + y)), expected.getpixel((x, y)), (x, y))
                self.assertEqual(self.shown(result), [str(colours), "8"])

    def test_hand_made_4_bit_rle8_and_top_down_files(self):
        def bmp(bits, compression, height, palette, pixels):
            header = struct.pack("<IiiHHIIiiII", 40, 2, height, 1, bits, compression, len(pixels), 0, 0,
                                 len(palette) // 4, 0)
            offset = 14 + 40 + len(palette)
            return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + palette + pixels

        palette = bytes([0, 0, 255, 0, 0, 255, 0, 0])  # 0 red, 1 green
        # 2 x 2, rows bottom-up: the bottom row red, red; the top row green, red.
        self.write("four.bmp", bmp(4, 0, 2, palette, bytes([0x00, 0, 0, 0, 0x10, 0, 0, 0])))
        # RLE8: two reds; end of line; a green and a red; end of picture.
        self.write("rle.bmp", bmp(8, 1, 2, palette, bytes([2, 0, 0, 0, 1, 1, 1, 0, 0, 1])))
        # Top-down (negative height): the first row is the top one.
        self.write("down.bmp", bmp(24, 0, -2, b"", bytes([0, 255, 0, 0, 0, 255, 0, 0]) + bytes([255, 0, 0] * 2 + [0, 0])))
        _, shot = self.picture(['LOADBMP "four.bmp",10,10;0', 'LOADBMP "rle.bmp",20,10;0',
                                'LOADBMP "down.bmp",30,10;0'])
        for x0 in (10, 20):
            self.assertPixels(shot, {(x0, 10): GREEN, (x0 + 1, 10): RED, (x0, 11): RED, (x0 + 1, 11): RED})
        self.assertPixels(shot, {(30, 10): GREEN, (31, 10): RED, (30, 11): BLUE, (31, 11): BLUE})

    def test_saved_files_have_the_exact_layout_and_read_back_in_pillow(self):
        _, shot = self.picture(["BRUSH 1,31", "PEN 5,1,0", "RECTANGLE 10,10-60,35", 'SAVEBMP "s.bmp",0,0-100,50'])
        with open(self.path("s.bmp"), "rb") as f:
            data = f.read()
        self.assertEqual(data[:2], b"BM")
        file_size, _, offset, header, width, height, planes, bits, compression, image_size = struct.unpack(
            "<IIIIiiHHII", data[2:38])
        self.assertEqual((file_size, offset, header, width, height, bits, compression, image_size),
                         (15058, 58, 40, 100, 50, 24, 0, 15000))
        self.assertEqual(data[54:58], b"\0\0\0\0")
        self.assertEqual(len(data), 15058)
        saved = Image.open(self.path("s.bmp")).convert("RGB")
        for point in [(10, 10), (58, 33), (60, 20), (5, 5), (99, 49)]:
            self.assertEqual(saved.getpixel(point), shot.getpixel(point), point)

    def test_transparent_drawing_keeps_the_target_where_the_key_colour_is(self):
        picture = quadrants()
        picture.putpixel((1, 7), WHITE)  # the key: the second pixel of the bottom row
        for x in range(4, 8):
            for y in range(4, 8):
                picture.putpixel((x, y), WHITE)
        picture.save(self.path("k.bmp"))
        _, shot = self.picture(["BRUSH 1,992", "PEN 5,1,0", "RECTANGLE 0,0-100,100", 'LOADBMP "k.bmp",20,20;-1',
                                'LOADBMP "k.bmp",40,20;0'])
        self.assertPixels(shot, {(20, 20): RED, (20, 27): BLUE, (21, 27): GREEN, (26, 26): GREEN,
                                 (40, 20): RED, (46, 26): WHITE})

    def test_the_memory_bitmap_and_raster_modes(self):
        cases = [
            # (mode, what a red pixel gives on a green target)
            (0, RED), (1, BLACK), (2, (255, 255, 0)), (3, (255, 255, 0)), (4, (255, 0, 255)), (9, RED),
        ]
        for mode, colour in cases:
            with self.subTest(mode=mode):
                _, shot = self.picture([
                    "PEN 5,1,0", "BRUSH 1,31", "RECTANGLE 0,0-20,20",      # red source in the window
                    "MCLS 50,50", "COPYBMPTOMEM 0,0-20,20>5,5",            # to the memory bitmap
                    "BRUSH 1,992", "RECTANGLE 100,0-140,40",                # green target
                    "MCOPYBMP 5,5-20,20>110,10;%d" % mode,
                ])
                self.assertEqual(shot.getpixel((115, 15)), colour)
                self.assertEqual(shot.getpixel((105, 5)), GREEN)

    def test_stretching_and_copies_inside_the_picture(self):
        _, shot = self.picture([
            "PEN 0,1,31", "BRUSH 1,31", "RECTANGLE 0,0-10,10", "PEN 0,1,31744", "BRUSH 1,31744",
            "RECTANGLE 10,0-20,10",
            "COPYSIZEDBMP 0,0-20,10>0,50-40,20;0",   # doubled
            "COPYDBMP 0,0-20,10>100,0;0",
            "MCLS 20,10", "COPYBMPTOMEM 0,0-20,10>0,0", "MCOPYSIZEDBMP 0,0-20,10>200,0-10,5;0",
        ])
        self.assertPixels(shot, {(0, 50): RED, (19, 69): RED, (20, 50): BLUE, (39, 69): BLUE, (40, 60): WHITE,
                                 (100, 0): RED, (115, 5): BLUE, (202, 2): RED, (207, 2): BLUE, (210, 2): WHITE})

    def test_window_picture_through_the_clipboard(self):
        result, shot = self.picture([
            "PEN 0,1,31", "BRUSH 1,31", "RECTANGLE 0,0-10,10", "SAVEBMPTOCLIP 0,0-30,20",
            "CLIPLOADBMP 100,100;0"] + value("%{BMPWIDTH}") + value("%{BMPHEIGHT}"))
        self.assertPixels(shot, {(100, 100): RED, (109, 109): RED, (110, 110): WHITE})
        self.assertEqual(self.shown(result), ["30", "20"])

    def test_warnings_and_errors(self):
        self.write("old.bmp", b"BM" + struct.pack("<IHHI", 26 + 4, 0, 0, 26) +
                   struct.pack("<IHHHH", 12, 1, 1, 1, 24) + b"\0\0\0\0")
        self.write("junk.bmp", b"BM" + b"\xff" * 60)
        cases = [
            ("old header", ['LOADBMP "old.bmp",0,0;0'], "Bitmap nicht ladbar: old.bmp"),
            ("missing file", ['LOADBMP "fehlt.bmp",0,0;0'], "Bitmap nicht ladbar: fehlt.bmp"),
            ("damaged file", ['MLOADBMP "junk.bmp"'], "Bitmap nicht ladbar: junk.bmp"),
            ("huge memory bitmap", ["MCLS 1000000,1000000"], "Bitmap nicht ladbar: Memory Bitmap"),
            ("module bitmap", ['DRAWEXTBMP 0,"LOGO",0,0;0'], "Bitmap nicht ladbar: LOGO"),
            ("unwritable file", ['SAVEBMP "kein/ordner/s.bmp",0,0-10,10'],
             "Bitmap konnte nicht gespeichert werden: kein/ordner/s.bmp"),
        ]
        for label, statements, caption in cases:
            with self.subTest(label):
                result = self.run_body(WINDOW + statements, script="answer OK\n")
                self.assertExit(result, 0)
                self.assertEqual([b["caption"] for b in result.boxes], [caption])
        caption, _ = self.error(["MCLS 10,10"])
        self.assertEqual(caption, "Der Befehl setzt ein Fenster vorraus!")

    def test_memory_bitmap_commands_without_one_do_nothing(self):
        _, shot = self.picture(["MCOPYBMP 0,0-10,10>0,0;0", "MCOPYSIZEDBMP 0,0-10,10>0,0-20,20;0",
                                "COPYBMPTOMEM 0,0-10,10>0,0", "PSET 1,1,31"])
        self.assertEqual(shot.getpixel((1, 1)), RED)


class IconTest(PictureTestCase):
    def area(self, image, x0, y0, size=32):
        return [image.getpixel((x0 + x, y0 + y)) for y in range(size) for x in range(size)]

    def test_runtime_system_and_file_icons(self):
        Image.new("RGB", (32, 32), BLUE).save(self.path("blau.ico"), sizes=[(16, 16), (32, 32)], bitmap_format="bmp")
        _, shot = self.picture(['DRAWICON "baum",0,0', 'DRAWICON "2",40,0', 'DRAWICON "MORVEN",80,0',
                                "DRAWSTDICON 3,120,0", 'DRAWFILEICON "blau.ico",0,160,0', "WINDOWICON \"MORVEN\"",
                                "STDCURSOR 12", "STDCURSOR 16", 'RESCURSOR 0,"HAND"', "SHOWMOUSE 0", "SHOWMOUSE 1"])
        tree = self.area(shot, 0, 0)
        self.assertEqual(tree, self.area(shot, 40, 0))  # by name and by number
        self.assertGreater(len(set(tree)), 2)
        self.assertNotEqual(tree, self.area(shot, 80, 0))
        self.assertGreater(len(set(self.area(shot, 120, 0))), 1)
        self.assertEqual(set(self.area(shot, 160, 0)), {BLUE})

    def test_icon_warnings_and_the_pointer_range(self):
        self.write("prog.exe", b"MZ" + b"\0" * 100)
        Image.new("RGB", (32, 32), BLUE).save(self.path("blau.ico"))
        cases = [
            ("unknown icon", ['DRAWICON "NIX",0,0'], "ICON nicht vorhanden: NIX"),
            ("second icon of a file", ['DRAWFILEICON "blau.ico",1,0,0'], "ICON nicht vorhanden: blau.ico"),
            ("a program's icons", ['DRAWFILEICON "prog.exe",0,0,0'], "ICON nicht vorhanden: prog.exe"),
            ("a module's icon", ['DRAWRESICON 0,"ICON1",0,0'], "ICON nicht vorhanden: ICON1"),
            ("system icon 5", ["DRAWSTDICON 5,0,0"], "ICON nicht vorhanden! (Nur 0..4)"),
            ("window icon", ['WINDOWICON "NIX"'], "ICON nicht vorhanden: NIX"),
        ]
        for label, statements, caption in cases:
            with self.subTest(label):
                result = self.run_body(WINDOW + statements, script="answer OK\n")
                self.assertExit(result, 0)
                self.assertEqual([b["caption"] for b in result.boxes], [caption])
        for n in (-1, 17):
            with self.subTest(pointer=n):
                caption, _ = self.error(WINDOW + ["STDCURSOR %d" % n])
                self.assertEqual(caption, "Cursor nicht vorhanden! (Nur 0..11)")


if __name__ == "__main__":
    main()
