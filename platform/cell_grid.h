#pragma once
// SPDX-License-Identifier: MIT
// The screen as a grid of character cells. Windows draw into grids; the
// desktop composes them and hands one grid to the backend, which sends only
// the rows that changed.

#include <cstdint>
#include <vector>

namespace qwell::platform {

// The sixteen colours, in the order terminals number them.
enum class Color : std::uint8_t {
  Black,
  Red,
  Green,
  Brown,
  Blue,
  Magenta,
  Cyan,
  LightGray,
  DarkGray,
  LightRed,
  LightGreen,
  Yellow,
  LightBlue,
  LightMagenta,
  LightCyan,
  White,
};

enum CellAttr : std::uint8_t {
  ATTR_NONE = 0,
  ATTR_BOLD = 1,
  ATTR_UNDERLINE = 2,
  ATTR_REVERSE = 4,
  ATTR_DIM = 8,
};

// One character cell. `ch` is a Unicode code point that is safe to show: the
// window layer maps the program's 8-bit text to it and replaces control
// characters and bytes without a glyph by visible substitutes.
struct Cell {
  char32_t ch = U' ';
  Color fg = Color::LightGray;
  Color bg = Color::Black;
  std::uint8_t attrs = ATTR_NONE;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

class CellGrid {
 public:
  CellGrid() = default;
  explicit CellGrid(Size size, Cell fill = {}) { resize(size, fill); }

  Size size() const { return size_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }

  void resize(Size size, Cell fill = {}) {
    size_ = size;
    cells_.assign(std::size_t(size.width) * std::size_t(size.height), fill);
  }
  bool contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < size_.width && y < size_.height;
  }

  const Cell& at(int x, int y) const {
    return cells_[std::size_t(y) * std::size_t(size_.width) + std::size_t(x)];
  }
  Cell& at(int x, int y) {
    return cells_[std::size_t(y) * std::size_t(size_.width) + std::size_t(x)];
  }
  // Writes are clipped to the grid.
  void put(int x, int y, const Cell& cell) {
    if (contains(x, y)) at(x, y) = cell;
  }
  void fill(const Cell& cell) { cells_.assign(cells_.size(), cell); }

 private:
  Size size_{};
  std::vector<Cell> cells_;
};

}  // namespace qwell::platform
