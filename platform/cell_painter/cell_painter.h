#pragma once
// SPDX-License-Identifier: MIT
// Character cells painted in pixels: each cell 8 by 16 pixels of the console
// font times an integer scale, in the sixteen colours of the window layer's
// palette; picture tiles from the pictures the backend keeps. No SDL here.

#include <cstdint>

#include "platform/cell_grid.h"
#include "platform/cell_painter/picture_store.h"
#include "platform/pixel_cells.h"

namespace qwell::platform {

// 32-bit pixels, 0xAARRGGBB; `pitch` is the distance between rows in pixels.
struct PixelCanvas {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

// The colours a cell is drawn in once its attributes are applied: reverse
// swaps them, bold brightens and dim darkens the text.
struct CellColors {
  Color text;
  Color background;
};
CellColors cellColors(const Cell& cell);

// Paints the cell at `column`, `row` (clipped to the canvas); with `caret`
// the caret's two bottom rows over it.
void paintCell(const PixelCanvas& canvas, int column, int row, int scale, const Cell& cell,
               bool caret, const PictureStore& pictures);

}  // namespace qwell::platform
