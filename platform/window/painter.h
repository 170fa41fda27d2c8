#pragma once
// SPDX-License-Identifier: MIT
// Device contexts and what is drawn through them: text, cells and filled
// rectangles go into the client surface of the context's window, kept
// inside the update area while the window paints.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "platform/window/theme.h"
#include "platform/window/win_types.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class Painter {
 public:
  // `drawn` is called after anything is drawn into a surface.
  Painter(WindowTree& tree, const Theme& theme, std::function<void()> drawn);

  static HGDIOBJ stockObject(int object);
  // A context for drawing into a window; none when there is no window.
  HDC open(HWND window);
  // False when there is no such context.
  bool close(HDC dc);
  // Keeps what a context draws inside `clip` (client pixels), for painting.
  void clipTo(HDC dc, const RECT& clip);
  // Drops the contexts of a window that is gone.
  void forget(HWND window);

  HGDIOBJ selectObject(HDC dc, HGDIOBJ object);
  COLORREF setTextColor(HDC dc, COLORREF color);
  COLORREF setBkColor(HDC dc, COLORREF color);
  // Text is Windows-1252; (x, y) is the top left of the first cell.
  bool textOut(HDC dc, int x, int y, std::string_view text);
  bool drawCells(HDC dc, int x, int y, const CellGrid& cells);
  int fillRect(HDC dc, const RECT& rect, HBRUSH brush);

 private:
  WindowTree& tree_;
  const Theme& theme_;
  std::function<void()> drawn_;
  std::map<std::uint16_t, DeviceContext> contexts_;
  std::uint16_t nextContext_ = 1;
};

}  // namespace qwell::platform
