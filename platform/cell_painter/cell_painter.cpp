// SPDX-License-Identifier: MIT

#include "platform/cell_painter/cell_painter.h"

#include <algorithm>

#include "platform/cell_painter/console_font.h"
#include "platform/picture_tiles.h"

namespace qwell::platform {

namespace {

// Turns one character cell into pixels. cellColors settles the two colours, paintCell then chooses
// between a picture tile and a font glyph, and putPixel writes each cell pixel scaled and clipped.
// The caret goes on last, so it covers glyph and picture alike. Nothing is kept between calls: the
// canvas and the picture store come from the caller.
constexpr int UNDERLINE_ROW = 14;
constexpr int CARET_FIRST_ROW = 14;

// The picture's own alpha is dropped, so each pixel comes out opaque.
std::uint32_t argbOfRgba(std::uint32_t rgba) {
  return 0xFF000000u | std::uint32_t(pixelRed(rgba)) << 16 | std::uint32_t(pixelGreen(rgba)) << 8 |
         pixelBlue(rgba);
}

// Fills the scaled pixel of cell pixel (px, py) with `argb`, clipped.
void putPixel(const PixelCanvas& canvas, int left, int top, int scale, int px, int py,
              std::uint32_t argb) {
  // With left 16 and scale 2, px 3 fills x 22 and 23. Clipping goes by the canvas width, while
  // rows are stepped by pitch, which may be larger.
  int x0 = left + px * scale, y0 = top + py * scale;
  int x1 = std::min(x0 + scale, canvas.width), y1 = std::min(y0 + scale, canvas.height);
  for (int y = std::max(y0, 0); y < y1; ++y) {
    std::uint32_t* row = canvas.pixels + std::size_t(y) * std::size_t(canvas.pitch);
    for (int x = std::max(x0, 0); x < x1; ++x) row[x] = argb;
  }
}

}  // namespace

CellColors cellColors(const Cell& cell) {
  int text = int(cell.fg) & 15;
  int background = int(cell.bg) & 15;
  // The swap comes first so that bold and dim act on the colour the text ends up with: blue on
  // light gray, reversed and bold, gives white on blue.
  if (cell.attrs & ATTR_REVERSE) std::swap(text, background);
  if ((cell.attrs & ATTR_BOLD) && text < 8) text += 8;
  // Dim after bold takes the brightening back (7 to 15 to 7); a text colour still below 8 becomes
  // dark gray.
  if (cell.attrs & ATTR_DIM) text = text >= 8 ? text - 8 : int(Color::DarkGray);
  return {Color(text), Color(background)};
}

void paintCell(const PixelCanvas& canvas, int column, int row, int scale, const Cell& cell,
               bool caret, const PictureStore& pictures) {
  int left = column * CELL_PIXEL_WIDTH * scale;
  int top = row * CELL_PIXEL_HEIGHT * scale;
  CellColors colors = cellColors(cell);
  std::uint32_t text = argbOf(colors.text);
  std::uint32_t background = argbOf(colors.background);

  const Image* picture = nullptr;
  std::optional<PictureTile> tile = pictureTileOf(cell.ch);
  if (tile) picture = pictures.picture(tile->slot);
  // A slot may since have been refilled with a smaller picture, so the tile must lie wholly inside
  // it: column 5 needs a width of at least 48.
  if (picture && (tile->column + 1) * CELL_PIXEL_WIDTH <= picture->width &&
      (tile->row + 1) * CELL_PIXEL_HEIGHT <= picture->height) {
    for (int py = 0; py < CELL_PIXEL_HEIGHT; ++py)
      for (int px = 0; px < CELL_PIXEL_WIDTH; ++px)
        putPixel(canvas, left, top, scale, px, py,
                 argbOfRgba(picture->at(tile->column * CELL_PIXEL_WIDTH + px,
                                        tile->row * CELL_PIXEL_HEIGHT + py)));
  } else {
    // A tile of a picture no longer kept shows as a blank.
    const GlyphRows& glyph = consoleGlyph(tile ? U' ' : cell.ch);
    for (int py = 0; py < CELL_PIXEL_HEIGHT; ++py) {
      std::uint8_t bits = glyph[std::size_t(py)];
      if (py == UNDERLINE_ROW && (cell.attrs & ATTR_UNDERLINE)) bits = 0xFF;
      for (int px = 0; px < CELL_PIXEL_WIDTH; ++px)
        putPixel(canvas, left, top, scale, px, py, (bits & (0x80 >> px)) ? text : background);
    }
  }
  if (caret) {
    for (int py = CARET_FIRST_ROW; py < CELL_PIXEL_HEIGHT; ++py)
      for (int px = 0; px < CELL_PIXEL_WIDTH; ++px)
        putPixel(canvas, left, top, scale, px, py, text);
  }
}

}  // namespace qwell::platform
