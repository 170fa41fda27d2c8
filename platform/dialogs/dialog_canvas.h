#pragma once
// SPDX-License-Identifier: MIT
// Drawing a dialog's client area: cells in the dialog's own layout, moved
// by the dialog's scroll and clipped to what is in view.

#include <string>
#include <string_view>

#include "platform/cell_grid.h"
#include "platform/dialogs/dialog_geometry.h"
#include "platform/window/theme.h"

namespace qwell::platform {

class DialogCanvas {
 public:
  // `grid` is the client area; layout row `scroll` is its first row.
  DialogCanvas(CellGrid& grid, int scroll) : grid_(grid), scroll_(scroll) {}

  void put(int x, int y, char32_t ch, const Style& style);
  // Windows-1252 text, at most `maxWidth` cells; returns the column after it.
  int text(int x, int y, std::string_view text, const Style& style, int maxWidth = 1 << 30);
  // UTF-8 text as the terminal can show it (file names); bytes that are not
  // UTF-8 show a substitute.
  int utf8Text(int x, int y, std::string_view text, const Style& style, int maxWidth = 1 << 30);
  void fill(const CellRect& r, const Style& style, char32_t ch = U' ');
  void frame(const CellRect& r, const Style& style);
  void horizontalLine(int x, int y, int width, const Style& style);
  void verticalLine(int x, int y, int height, const Style& style);
  // Copies cells drawn elsewhere (pictures).
  void blit(int x, int y, const CellGrid& cells);

 private:
  CellGrid& grid_;
  int scroll_;
};

// Decodes UTF-8 one code point at a time; malformed bytes and characters
// that are not safe to show give U+FFFD.
char32_t nextUtf8(std::string_view text, std::size_t& i);

// UTF-8 text as nearly as Windows-1252 can hold it: each character that it
// lacks becomes '?'.
std::string utf8ToCp1252Shown(std::string_view text);

}  // namespace qwell::platform
