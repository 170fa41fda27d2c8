#pragma once
// SPDX-License-Identifier: MIT
// Window geometry is in pixels of a fixed font whose character cell is 8 by
// 16; one terminal cell is one character cell. These turn pixels into cells
// and back, so that code that thinks in cells never packs pixels itself.

#include "platform/cell_grid.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

inline constexpr int CELL_PIXEL_WIDTH = 8;
inline constexpr int CELL_PIXEL_HEIGHT = 16;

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
  return {cellFloor(pixel.x, CELL_PIXEL_WIDTH), cellFloor(pixel.y, CELL_PIXEL_HEIGHT)};
}
// The top left pixel of a cell.
constexpr POINT cellToPixel(Point cell) {
  return {cell.x * CELL_PIXEL_WIDTH, cell.y * CELL_PIXEL_HEIGHT};
}
// A size in cells as a pixel width and height.
constexpr POINT cellSizeToPixels(Size cells) {
  return {cells.width * CELL_PIXEL_WIDTH, cells.height * CELL_PIXEL_HEIGHT};
}
// A rectangle of cells as pixels.
constexpr RECT cellsToPixels(const RECT& cells) {
  return {cells.left * CELL_PIXEL_WIDTH, cells.top * CELL_PIXEL_HEIGHT,
          cells.right * CELL_PIXEL_WIDTH, cells.bottom * CELL_PIXEL_HEIGHT};
}
// How many whole cells fit in a pixel width or height.
constexpr int columnsIn(int pixels) {
  return pixels / CELL_PIXEL_WIDTH;
}
constexpr int rowsIn(int pixels) {
  return pixels / CELL_PIXEL_HEIGHT;
}
constexpr int columnsToPixels(int columns) {
  return columns * CELL_PIXEL_WIDTH;
}
constexpr int rowsToPixels(int rows) {
  return rows * CELL_PIXEL_HEIGHT;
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
