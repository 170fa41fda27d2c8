#pragma once
// SPDX-License-Identifier: MIT
// Window geometry is in pixels of a fixed font whose character cell is 8 by
// 16; one terminal cell is one character cell. These turn pixels into cells
// and back, so that code that thinks in cells never packs pixels itself.

#include "platform/cell_grid.h"
#include "platform/pixel_cells.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

inline constexpr int PIXELS_PER_COLUMN = CELL_PIXEL_WIDTH;
inline constexpr int PIXELS_PER_ROW = CELL_PIXEL_HEIGHT;

// The cell a pixel lies in along one axis, counting down for negatives.
constexpr int cellFloor(int value, int step) {
  return value >= 0 ? value / step : -((-value + step - 1) / step);
}
// The first cell boundary at or past a pixel along one axis.
constexpr int cellCeil(int value, int step) {
  return -cellFloor(-value, step);
}

// The cell a pixel lies in.
constexpr Point pixelToCell(POINT pixel) {
  return {cellFloor(pixel.x, PIXELS_PER_COLUMN), cellFloor(pixel.y, PIXELS_PER_ROW)};
}
// The top left pixel of a cell.
constexpr POINT cellToPixel(Point cell) {
  return {cell.x * PIXELS_PER_COLUMN, cell.y * PIXELS_PER_ROW};
}
// A size in cells as a pixel width and height.
constexpr POINT cellSizeToPixels(Size cells) {
  return {cells.width * PIXELS_PER_COLUMN, cells.height * PIXELS_PER_ROW};
}
// A rectangle of cells as pixels.
constexpr RECT cellsToPixels(const RECT& cells) {
  return {cells.left * PIXELS_PER_COLUMN, cells.top * PIXELS_PER_ROW,
          cells.right * PIXELS_PER_COLUMN, cells.bottom * PIXELS_PER_ROW};
}
// How many whole cells fit in a pixel width or height.
constexpr int columnsIn(int pixels) {
  return pixels / PIXELS_PER_COLUMN;
}
constexpr int rowsIn(int pixels) {
  return pixels / PIXELS_PER_ROW;
}
constexpr int columnsToPixels(int columns) {
  return columns * PIXELS_PER_COLUMN;
}
constexpr int rowsToPixels(int rows) {
  return rows * PIXELS_PER_ROW;
}
// The whole cells of a client rectangle such as GetClientRect gives.
constexpr Size cellSizeOf(const RECT& pixels) {
  return {columnsIn(pixels.right - pixels.left), rowsIn(pixels.bottom - pixels.top)};
}
// The point a mouse message carries: x in the low word of `lParam`, y in
// the high word, each signed.
constexpr POINT mousePoint(LPARAM lParam) {
  return {std::int16_t(lParam & 0xFFFF), std::int16_t((lParam >> 16) & 0xFFFF)};
}
// The cell that a mouse message's point lies in.
constexpr Point cellOfMousePoint(LPARAM lParam) {
  return pixelToCell(mousePoint(lParam));
}
// The rows of a client area whose new size a WM_SIZE message carries.
constexpr int rowsOfSizeMessage(LPARAM lParam) {
  return rowsIn(int((lParam >> 16) & 0xFFFF));
}

}  // namespace qwell::platform
