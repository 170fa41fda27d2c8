#!/usr/bin/env python3
# SPDX-License-Identifier: MIT

"""Draws QWELL's icon (qwell.ico, 32 x 32, 16 colours) and the About box's
picture (about.bmp, 300 x 40, 16 colours) with a small built-in font, and
writes them into the resources folder.

Both pictures are shown in character cells, where each cell is split into
two by two parts (half blocks and quadrants). The lettering that must stay
legible there (the name in the About picture, PC in the icon) is drawn on
that grid: the grid is worked out from the size in cells of the control
that shows the picture, and each stroke fills whole parts of it.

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

# Letters five parts high for the cell grid of the About picture.
GRID_FONT = {
    "Q": [" ### ", "#   #", "# # #", "#  # ", " ## #"],
    "W": ["#   #", "#   #", "# # #", "## ##", "#   #"],
    "E": ["#####", "#    ", "#### ", "#    ", "#####"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#####"],
}

# Letters three parts high for the icon's cell grid.
SMALL_GRID_FONT = {
    "P": ["###", "###", "#  "],
    "C": ["###", "#  ", "###"],
}

# How the dialogs map dialog units to cells, how many pixels of a picture
# a cell holds at scale 1, and how many parts a cell's symbols split it in.
UNITS_PER_COLUMN, UNITS_PER_ROW = 3, 8
CELL_PIXELS = (8, 16)
CELL_PARTS = (2, 2)

# The controls that show the pictures, in dialog units (x, y, width, height).
ABOUT_PICTURE_CONTROL = (19, 10, 170, 24)
ICON_CONTROL = (116, 11, 18, 20)


def nearest_cell_edge(units, per_cell):
    """The cell edge nearest to a dialog unit, halves towards the top left."""
    return (2 * units + per_cell - 1) // (2 * per_cell)


def control_cells(control):
    x, y, width, height = control
    columns = nearest_cell_edge(x + width, UNITS_PER_COLUMN) - nearest_cell_edge(x, UNITS_PER_COLUMN)
    rows = nearest_cell_edge(y + height, UNITS_PER_ROW) - nearest_cell_edge(y, UNITS_PER_ROW)
    return max(1, columns), max(1, rows)


def picture_grid(control, width, height):
    """The parts, across and down, that a picture of width x height pixels
    is drawn in within the control: its shape kept, as large as fits."""
    columns, rows = control_cells(control)
    scale = min(columns * CELL_PIXELS[0] / width, rows * CELL_PIXELS[1] / height)
    shown_columns = max(1, min(columns, int(width * scale / CELL_PIXELS[0] + 0.5)))
    shown_rows = max(1, min(rows, int(height * scale / CELL_PIXELS[1] + 0.5)))
    return shown_columns * CELL_PARTS[0], shown_rows * CELL_PARTS[1]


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

    def grid_text(self, grid, column, row, words, font, colour, part_width=1, gap=1):
        """Draws `words` on a grid of parts (across, down) laid over the
        picture, each bit of a letter `part_width` parts wide and one part
        high: a pixel belongs to the part its middle lies in."""
        across, down = grid

        def span(first, count, parts, size):
            return [p for p in range(size) if first <= (2 * p + 1) * parts // (2 * size) < first + count]

        for letter in words:
            rows = font[letter]
            for r, bits in enumerate(rows):
                for c, bit in enumerate(bits):
                    if bit != "#":
                        continue
                    xs = span(column + c * part_width, part_width, across, self.width)
                    ys = span(row + r, 1, down, self.height)
                    for y in ys:
                        for x in xs:
                            self.put(x, y, colour)
            column += (len(rows[0]) + gap) * part_width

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
    # PC on the cell grid, in the lower half: whole parts, one part a bit.
    across, down = picture_grid(ICON_CONTROL, 32, 32)
    width = 2 * 3 + 1
    icon.grid_text((across, down), (across - width) // 2, down // 2, "PC", SMALL_GRID_FONT, WHITE)
    return icon


def draw_about_picture():
    picture = Canvas(300, 40, SILVER)
    # The name on the cell grid, five parts high, each bit two parts (one
    # cell) wide so that its strokes are square; it starts a cell in.
    across, down = picture_grid(ABOUT_PICTURE_CONTROL, 300, 40)
    picture.grid_text((across, down), 2, 0, "QWELL", GRID_FONT, NAVY, part_width=2)
    name_end = (2 + (5 * 6 - 1) * 2) * 300 // across
    # A raised frame: light edges top and left, dark edges bottom and right.
    picture.fill(0, 0, 300, 2, WHITE)
    picture.fill(0, 0, 2, 40, WHITE)
    picture.fill(0, 38, 300, 40, GREY)
    picture.fill(298, 0, 300, 40, GREY)
    picture.fill(1, 39, 300, 40, BLACK)
    picture.fill(299, 1, 300, 40, BLACK)
    # Beside it, behind a grooved line, the subtitle in two lines.
    groove = name_end + 8
    picture.fill(groove, 5, groove + 1, 35, GREY)
    picture.fill(groove + 1, 5, groove + 2, 35, WHITE)
    room = 298 - (groove + 2)
    for line, words in enumerate(["IT LEARNS", "AS YOU TALK"]):
        width = Canvas.text_width(words, scale=1, gap=1)
        x = groove + 2 + (room - width) // 2
        picture.text(x, 9 + line * 13, words, BLACK if line == 0 else DARK_RED)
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
