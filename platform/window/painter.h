#pragma once
// SPDX-License-Identifier: MIT
// Device contexts and what is drawn through them: text, cells and filled
// rectangles go into the client surface of the context's window, kept
// inside the update area while the window paints. It also keeps each
// window's update area, asks windows to paint it, and scrolls contents.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "platform/window/caret.h"
#include "platform/window/theme.h"
#include "platform/window/win_types.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class Painter {
 public:
  using Send = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
  // `drawn` is called after anything is drawn into a surface; `send`
  // delivers WM_PAINT and WM_ERASEBKGND to a window.
  Painter(WindowTree& tree, const WindowGeometry& geometry, const Theme& theme,
          std::function<void()> drawn, Send send);

  static HGDIOBJ stockObject(int object);
  // A context for drawing into a window; none when there is no window.
  HDC open(HWND window);
  // False when there is no such context.
  bool close(HDC dc);
  // Keeps what a context draws inside `clip` (client pixels), for painting.
  void clipTo(HDC dc, const RECT& clip);
  // Sizes the window's surface to its client area.
  void fitSurface(WindowRecord& record);
  // Drops the contexts of a window that is gone.
  void forget(HWND window);

  HGDIOBJ selectObject(HDC dc, HGDIOBJ object);
  COLORREF setTextColor(HDC dc, COLORREF color);
  COLORREF setBkColor(HDC dc, COLORREF color);
  // Text is Windows-1252; (x, y) is the top left of the first cell.
  bool textOut(HDC dc, int x, int y, std::string_view text);
  bool drawCells(HDC dc, int x, int y, const CellGrid& cells);
  int fillRect(HDC dc, const RECT& rect, HBRUSH brush);

  // Update areas, in client pixels.
  bool invalidate(HWND window, const RECT* rect, bool erase);
  // Empties the update area when `rect` (or none) covers it.
  bool validate(HWND window, const RECT* rect);
  bool updateRect(HWND window, RECT& out) const;
  // A context clipped to the update area, which is then empty; the
  // background is erased first when the area asked for it.
  HDC beginPaint(HWND window, PAINTSTRUCT& paint);
  // Has the window, then its children, paint what they have to.
  void update(HWND window);
  // Has every window paint what it has to, as a modal loop draws.
  void paintAll();
  // The first window in creation order with something to paint, within
  // `filter` when there is one; none when all is painted.
  HWND windowToPaint(HWND filter) const;
  // Moves the contents (and the caret standing on them) and has what came
  // into view painted.
  bool scroll(HWND window, int dx, int dy, const RECT* scroll, Caret& caret);

 private:
  RECT clientArea(const WindowRecord& record) const;

  WindowTree& tree_;
  const WindowGeometry& geometry_;
  const Theme& theme_;
  std::function<void()> drawn_;
  Send send_;
  std::map<std::uint16_t, DeviceContext> contexts_;
  std::uint16_t nextContext_ = 1;
};

}  // namespace qwell::platform
