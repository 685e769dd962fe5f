"""Shared by the printing tests: PDF files rendered with poppler's pdftoppm and read
with Pillow, words with their boxes from pdftotext."""
import os
import re
import subprocess

from PIL import Image

WHITE = (255, 255, 255)
# The page coordinate system: 7 1/3 by 11 inches from the printable origin.
AREA_INCHES = (2200 / 300, 3300 / 300)


def render(pdf, page, dpi, prefix):
    """The page of the PDF as an RGB image at `dpi`."""
    subprocess.run(["pdftoppm", "-r", str(dpi), "-f", str(page), "-l", str(page), "-png", "-singlefile",
                    pdf, prefix], check=True, timeout=60)
    return Image.open(prefix + ".png").convert("RGB")


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True, timeout=60).stdout
    return int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))


def words(pdf, page=1):
    """[(word, xMin, yMin) in points] of a page."""
    html = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, check=True, timeout=60).stdout
    found = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>', html)
    return [(w, float(x), float(y)) for x, y, w in found]


def pdf_files(directory):
    return sorted(f for f in os.listdir(directory) if f.endswith(".pdf")) if os.path.isdir(directory) else []


def is_dark(pixel):
    return sum(pixel) < 3 * 128


def is_red(pixel):
    r, g, b = pixel
    return r > 200 and g < 60 and b < 60
