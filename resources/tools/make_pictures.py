#!/usr/bin/env python3
"""Draws QWELL's icon (qwell.ico, 32 x 32, 16 colours) and the About box's
picture (about.bmp, 300 x 40, 16 colours) with a small built-in font, and
writes them into the resources folder.

Usage: resources/tools/make_pictures.py [output-folder]
"""

import os
import struct
import sys

# The sixteen colours in the order of the usual 16-colour palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)

# A 5 x 7 font of capitals, one string of five characters per row.
FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    " ": ["     "] * 7,
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]
        self.opaque = [[True] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def text(self, x, y, words, colour, scale=1, gap=1, shadow=None):
        """Draws `words` with the top left corner of the first letter at x, y."""
        for letter in words:
            rows = FONT[letter]
            for row, bits in enumerate(rows):
                for column, bit in enumerate(bits):
                    if bit != "#":
                        continue
                    px, py = x + column * scale, y + row * scale
                    if shadow is not None:
                        self.fill(px + 1, py + 1, px + scale + 1, py + scale + 1, shadow)
                    self.fill(px, py, px + scale, py + scale, colour)
            x += (5 + gap) * scale

    @staticmethod
    def text_width(words, scale=1, gap=1):
        return (len(words) * (5 + gap) - gap) * scale


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def four_bit_rows(canvas):
    """The pixels as 4-bit rows, bottom row first, each padded to 4 bytes."""
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray()
        for x in range(0, canvas.width, 2):
            high = canvas.pixels[y][x]
            low = canvas.pixels[y][x + 1] if x + 1 < canvas.width else 0
            row.append(high << 4 | low)
        while len(row) % 4:
            row.append(0)
        out += row
    return bytes(out)


def mask_rows(canvas):
    """The AND mask, bottom row first: 1 where the icon is transparent."""
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray((canvas.width + 31) // 32 * 4)
        for x in range(canvas.width):
            if not canvas.opaque[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def icon_file(canvas):
    pixels, mask = four_bit_rows(canvas), mask_rows(canvas)
    dib = info_header(canvas.width, canvas.height * 2, len(pixels) + len(mask))
    dib += palette_bytes() + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 16, 0, 1, 4, len(dib), 6 + 16)
    return directory + entry + dib


def bitmap_file(canvas):
    pixels = four_bit_rows(canvas)
    dib = info_header(canvas.width, canvas.height, len(pixels)) + palette_bytes()
    offset = 14 + len(dib)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + dib + pixels


def draw_icon():
    icon = Canvas(32, 32, NAVY)
    # Rounded corners: two pixels cut from each corner.
    for x, y in [(0, 0), (1, 0), (0, 1)]:
        for cx, cy in [(x, y), (31 - x, y), (x, 31 - y), (31 - x, 31 - y)]:
            icon.opaque[cy][cx] = False
            icon.pixels[cy][cx] = BLACK
    icon.text(2, 3, "QWELL", YELLOW)
    icon.fill(3, 12, 29, 13, CYAN)
    icon.text(5, 16, "PC", WHITE, scale=2, gap=1)
    return icon


def draw_about_picture():
    picture = Canvas(300, 40, SILVER)
    # A raised frame: light edges top and left, dark edges bottom and right.
    picture.fill(0, 0, 300, 2, WHITE)
    picture.fill(0, 0, 2, 40, WHITE)
    picture.fill(0, 38, 300, 40, GREY)
    picture.fill(298, 0, 300, 40, GREY)
    picture.fill(1, 39, 300, 40, BLACK)
    picture.fill(299, 1, 300, 40, BLACK)
    # The name as tall as the frame allows, so that it stays legible when
    # the picture is drawn in a few character cells; beside it, behind a
    # grooved line, the subtitle in two lines.
    picture.text(6, 3, "QWELL", NAVY, scale=5, gap=1, shadow=GREY)
    picture.fill(154, 5, 155, 35, GREY)
    picture.fill(155, 5, 156, 35, WHITE)
    for line, words in enumerate(["IT LEARNS", "AS YOU TALK"]):
        width = Canvas.text_width(words, scale=1, gap=1) * 2
        x = 157 + (140 - width) // 2
        picture.text(x, 5 + line * 16, words, BLACK if line == 0 else DARK_RED, scale=2, gap=1)
    return picture


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    with open(os.path.join(folder, "qwell.ico"), "wb") as out:
        out.write(icon_file(draw_icon()))
    with open(os.path.join(folder, "about.bmp"), "wb") as out:
        out.write(bitmap_file(draw_about_picture()))


if __name__ == "__main__":
    main()
