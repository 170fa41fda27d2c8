#pragma once
// SPDX-License-Identifier: MIT
// Small drawing helpers for the layer's own decorations: text, boxes and
// fills into a cell grid, clipped to a rectangle of cells.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cell_grid.h"
#include "platform/window/theme.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

class CellPainter {
 public:
  CellPainter(CellGrid& grid, RECT clip) : grid_(grid), clip_(clip) {}
  void put(int x, int y, char32_t ch, const Style& style);
  // Windows-1252 text; returns the column after it.
  int text(int x, int y, std::string_view text, const Style& style, int maxWidth = 1 << 30);
  void fill(const RECT& cells, char32_t ch, const Style& style);
  void box(const RECT& cells, bool doubleLine, const Style& style);

 private:
  CellGrid& grid_;
  RECT clip_;
};

// A menu item's text: '&' marks the underlined letter ("&&" is an '&'),
// and a tab separates the key text ("&Index\tF1").
struct MenuLabel {
  std::string text;
  int underline = -1;
  std::string keyText;
  std::optional<std::uint8_t> mnemonic;  // lower case
};
MenuLabel parseMenuLabel(std::string_view raw);

// Lower case of a Windows-1252 letter, for matching underlined letters.
std::uint8_t foldLetter(std::uint8_t byte);

}  // namespace qwell::platform
