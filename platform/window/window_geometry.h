#pragma once
// SPDX-License-Identifier: MIT
// Where windows and their parts lie on the desktop: frames, captions, menu
// bars, scroll bars and client areas in cells, rectangles in pixels, icons
// at the desktop's bottom left, and which window and part a point is in.
// It reads the window tree and changes nothing.

#include <optional>

#include "platform/cell_grid.h"
#include "platform/window/win_types.h"
#include "platform/window/window_records.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

// `value` rounded down to a multiple of `step`, also when negative.
int floorToStep(int value, int step);

class WindowGeometry {
 public:
  // `desktop` is the desktop's size in cells as it changes.
  WindowGeometry(const WindowTree& tree, const Size& desktop) : tree_(tree), desktop_(desktop) {}

  WindowLayout layoutOf(const WindowRecord& record) const;
  std::optional<WindowLayout> layoutOf(HWND window) const;
  // False when there is no such window.
  bool windowRect(HWND window, RECT& out) const;  // desktop pixels
  bool clientArea(HWND window, RECT& out) const;  // client pixels, from 0, 0
  bool clientToScreen(HWND window, POINT& point) const;
  bool screenToClient(HWND window, POINT& point) const;
  RECT windowRect(const WindowRecord& record) const;  // desktop pixels
  RECT clientRect(const WindowRecord& record) const;  // desktop pixels
  // Where a minimized window's icon is, in desktop cells.
  RECT iconCells(const WindowRecord& record) const;
  // Where a desktop point lies in a window, as an HT* code.
  int hitTest(HWND window, POINT desktopPixel) const;
  // The front-most visible window under a desktop point, descending into
  // its children.
  HWND windowFromPoint(POINT desktopPixel) const;

 private:
  const WindowTree& tree_;
  const Size& desktop_;
};

}  // namespace qwell::platform
