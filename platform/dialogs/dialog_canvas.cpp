// SPDX-License-Identifier: MIT

#include "platform/dialogs/dialog_canvas.h"

#include "platform/charset/cp1252.h"
#include "platform/charset/shown_text.h"

namespace qwell::platform {

// Layout row y lands on grid row y - scroll_: with a scroll of 3, layout row 5 is drawn on row 2
// and layout row 1 on row -1, above the view. Callers pass layout positions and leave the scroll
// to this call.
void DialogCanvas::put(int x, int y, char32_t ch, const Style& style) {
  grid_.put(x, y - scroll_, Cell{ch, style.fg, style.bg, style.attrs});
}

// One byte is one cell here, so the returned column is x plus the cells written, also when
// maxWidth cuts the text short.
int DialogCanvas::text(int x, int y, std::string_view text, const Style& style, int maxWidth) {
  for (std::size_t i = 0; i < text.size() && int(i) < maxWidth; ++i, ++x)
    put(x, y, displayGlyph(std::uint8_t(text[i])), style);
  return x;
}

// Moves i past what it decoded. The loops that call it have no step of their own for i and end
// only because of that.
char32_t nextUtf8(std::string_view text, std::size_t& i) {
  std::optional<char32_t> ch = decodeUtf8(text, i);
  return ch && isSafeToShow(*ch) ? *ch : U'\uFFFD';
}

std::string utf8ToCp1252Shown(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    // A malformed byte arrives here as U+FFFD, which Windows-1252 lacks, so it also ends up as
    // '?'.
    auto byte = unicodeToCp1252(nextUtf8(text, i));
    shown += byte ? char(*byte) : '?';
  }
  return shown;
}

int DialogCanvas::utf8Text(int x, int y, std::string_view text, const Style& style, int maxWidth) {
  int shown = 0;
  // The width counts code points, not bytes: a two-byte letter uses up one cell of maxWidth.
  for (std::size_t i = 0; i < text.size() && shown < maxWidth; ++shown, ++x)
    put(x, y, nextUtf8(text, i), style);
  return x;
}

void DialogCanvas::fill(const CellRect& r, const Style& style, char32_t ch) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) put(x, y, ch, style);
}

void DialogCanvas::frame(const CellRect& r, const Style& style) {
  // Corners need two rows and two columns. Anything thinner becomes a plain line, and an empty
  // rectangle draws nothing.
  if (r.width() < 2 || r.height() < 2) {
    if (r.height() == 1) horizontalLine(r.left, r.top, r.width(), style);
    if (r.width() == 1) verticalLine(r.left, r.top, r.height(), style);
    return;
  }
  horizontalLine(r.left + 1, r.top, r.width() - 2, style);
  horizontalLine(r.left + 1, r.bottom - 1, r.width() - 2, style);
  verticalLine(r.left, r.top + 1, r.height() - 2, style);
  verticalLine(r.right - 1, r.top + 1, r.height() - 2, style);
  put(r.left, r.top, U'┌', style);
  put(r.right - 1, r.top, U'┐', style);
  put(r.left, r.bottom - 1, U'└', style);
  put(r.right - 1, r.bottom - 1, U'┘', style);
}

void DialogCanvas::horizontalLine(int x, int y, int width, const Style& style) {
  for (int i = 0; i < width; ++i) put(x + i, y, U'─', style);
}

void DialogCanvas::verticalLine(int x, int y, int height, const Style& style) {
  for (int i = 0; i < height; ++i) put(x, y + i, U'│', style);
}

// Writes to the grid directly so that each cell keeps its own colours, and therefore has to take
// off the scroll itself, as put does.
void DialogCanvas::blit(int x, int y, const CellGrid& cells) {
  for (int row = 0; row < cells.height(); ++row)
    for (int col = 0; col < cells.width(); ++col)
      grid_.put(x + col, y + row - scroll_, cells.at(col, row));
}

}  // namespace qwell::platform
