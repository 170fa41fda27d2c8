// SPDX-License-Identifier: MIT

#include "platform/window/window_cells.h"

namespace qwell::platform {

// Lets callers place a window, measure it and move its caret in character cells, by wrapping
// WindowSystem calls that work in pixels. Cells are turned into pixels on the way in and pixels
// into cells on the way out, and no state is kept here. A failed call shows up as an empty handle,
// an empty size, nullopt or false.
HWND createWindowInCells(WindowSystem& system, std::string_view className, std::string_view title,
                         DWORD style, const RECT& cells, HWND parent) {
  RECT pixels = cellsToPixels(cells);
  return system.CreateWindow(className, title, style, pixels.left, pixels.top, pixels.width(),
                             pixels.height(), parent, {}, system.instance());
}

Size clientCells(const WindowSystem& system, HWND window) {
  RECT client;
  if (!system.GetClientRect(window, client)) return {};
  return cellSizeOf(client);
}

std::optional<Point> windowOriginCell(const WindowSystem& system, HWND window) {
  RECT rect;
  if (!system.GetWindowRect(window, rect)) return std::nullopt;
  return pixelToCell({rect.left, rect.top});
}

std::optional<Point> clientOriginCell(const WindowSystem& system, HWND window) {
  // The client area's own corner is 0, 0; ClientToScreen overwrites it with the desktop pixel.
  POINT origin{0, 0};
  if (!system.ClientToScreen(window, origin)) return std::nullopt;
  return pixelToCell(origin);
}

bool createCellCaret(WindowSystem& system, HWND window) {
  return system.CreateCaret(window, {}, 1, PIXELS_PER_ROW);
}

bool setCaretCell(WindowSystem& system, Point cell) {
  POINT pixel = cellToPixel(cell);
  return system.SetCaretPos(pixel.x, pixel.y);
}

}  // namespace qwell::platform
