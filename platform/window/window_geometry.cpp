// SPDX-License-Identifier: MIT

#include "platform/window/window_geometry.h"

#include <algorithm>

#include "platform/window/cells.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {

namespace {

using Placement = WindowRecord::Placement;

// The widest an icon's title is shown.
constexpr int ICON_TITLE_WIDTH = 20;

}  // namespace

// Integer division drops the fraction towards zero, which for a negative value is one step too
// high, so q is lowered unless the division is exact. For -5 with a step of 8, q goes from 0 to -1
// and the result is -8; -16 stays -16. The step must be positive.
int floorToStep(int value, int step) {
  int q = value / step;
  if (value % step != 0 && value < 0) --q;
  return q * step;
}

// Peels the parts off the window from the outside in: frame, caption, menu bar, scroll bars, and
// what is left is the client area. A framed window at cells 0, 0 to 40, 10 with a caption and a
// vertical bar gets caption row 1, bar column 38 and the client 1, 2 to 38, 9. Changing the order
// moves the parts, and hitTest follows along.
WindowLayout WindowGeometry::layoutOf(const WindowRecord& record) const {
  WindowLayout layout;
  RECT px = windowRect(record);
  // Rounding down first keeps a window that reaches past the left or top edge in the right cell:
  // pixel -1 lies in cell -1, while a plain division would say 0.
  layout.window = {floorToStep(px.left, PIXELS_PER_COLUMN) / PIXELS_PER_COLUMN,
                   floorToStep(px.top, PIXELS_PER_ROW) / PIXELS_PER_ROW,
                   floorToStep(px.right, PIXELS_PER_COLUMN) / PIXELS_PER_COLUMN,
                   floorToStep(px.bottom, PIXELS_PER_ROW) / PIXELS_PER_ROW};
  RECT inner = layout.window;
  // An icon has no parts, so the rows and the column keep their -1 and the client is an empty
  // rectangle at the icon's corner.
  if (record.placement == WindowRecord::Placement::Minimized) {
    layout.client = {inner.left, inner.top, inner.left, inner.top};
    return layout;
  }
  DWORD style = record.style;
  layout.frame = (style & (WS_THICKFRAME | WS_DLGFRAME | WS_BORDER)) || (style & DS_MODALFRAME);
  if (layout.frame) inner = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
  // The whole mask is compared because it holds more than one bit, and a style with only some of
  // them gets a frame but no caption row.
  if ((style & WS_CAPTION) == WS_CAPTION) layout.captionRow = inner.top++;
  if (!(style & WS_CHILD) && record.menu) layout.menuRow = inner.top++;
  if (style & WS_HSCROLL) layout.hbarRow = --inner.bottom;
  if (style & WS_VSCROLL) layout.vbarColumn = --inner.right;
  // A window too small for its parts would end with right below left. One framed column at 0 gives
  // left 1 and right 0, which becomes an empty client from 1 to 1.
  inner.right = std::max(inner.right, inner.left);
  inner.bottom = std::max(inner.bottom, inner.top);
  layout.client = inner;
  return layout;
}

// A child's rectangle is relative to its parent's client area, so the parent's client origin is
// added. Finding that origin runs layoutOf and this method for the parent, and so on up to a
// window that is no child. The chain of parents must therefore not form a loop.
RECT WindowGeometry::windowRect(const WindowRecord& record) const {
  if (record.placement == WindowRecord::Placement::Minimized) {
    RECT icon = iconCells(record);
    return {icon.left * PIXELS_PER_COLUMN, icon.top * PIXELS_PER_ROW,
            icon.right * PIXELS_PER_COLUMN, icon.bottom * PIXELS_PER_ROW};
  }
  RECT rect = record.rect;
  if ((record.style & WS_CHILD)) {
    if (const WindowRecord* parent = tree_.find(record.parent)) {
      RECT client = clientRect(*parent);
      rect = {rect.left + client.left, rect.top + client.top, rect.right + client.left,
              rect.bottom + client.top};
    }
  }
  return rect;
}

// Built from the cell layout, so the edges fall on whole cells even when the record's rectangle
// does not.
RECT WindowGeometry::clientRect(const WindowRecord& record) const {
  WindowLayout layout = layoutOf(record);
  return {layout.client.left * PIXELS_PER_COLUMN, layout.client.top * PIXELS_PER_ROW,
          layout.client.right * PIXELS_PER_COLUMN, layout.client.bottom * PIXELS_PER_ROW};
}

// Walks the z-order from its end, where the front-most window is, and takes the first visible one
// that holds the point. It then goes down one level of children at a time until no child is hit.
HWND WindowGeometry::windowFromPoint(POINT pixel) const {
  for (auto it = tree_.zOrder().rbegin(); it != tree_.zOrder().rend(); ++it) {
    const WindowRecord* record = tree_.find(*it);
    if (!record || !record->visible) continue;
    if (!windowRect(*record).contains(pixel.x, pixel.y)) continue;
    HWND hit = *it;
    // Descend into the children under the point, the last made on top.
    for (bool descended = true; descended;) {
      descended = false;
      const WindowRecord* current = tree_.find(hit);
      // A point on the frame, caption or bars belongs to the window itself, and a child that
      // sticks out of the client area cannot be hit there.
      if (!clientRect(*current).contains(pixel.x, pixel.y)) break;
      auto children = tree_.childWindows(hit);
      for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const WindowRecord* c = tree_.find(*child);
        if (c->visible && windowRect(*c).contains(pixel.x, pixel.y)) {
          hit = *child;
          descended = true;
          break;
        }
      }
    }
    return hit;
  }
  return {};
}

// The tests run in order of precedence: the client area, then the frame, then the caption, menu
// and bars. The frame comes before the caption so that the corners and side columns are settled
// first.
int WindowGeometry::hitTest(HWND window, POINT pixel) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return HTNOWHERE;
  WindowLayout layout = layoutOf(*record);
  int x = floorToStep(pixel.x, PIXELS_PER_COLUMN) / PIXELS_PER_COLUMN,
      y = floorToStep(pixel.y, PIXELS_PER_ROW) / PIXELS_PER_ROW;
  const RECT& w = layout.window;
  if (!w.contains(x, y)) return HTNOWHERE;
  if (record->placement == WindowRecord::Placement::Minimized) return HTCAPTION;
  if (layout.client.contains(x, y)) return HTCLIENT;
  if (layout.frame && (x == w.left || x == w.right - 1 || y == w.top || y == w.bottom - 1)) {
    // A frame that cannot be sized answers like the caption.
    if (!(record->style & WS_THICKFRAME)) return HTCAPTION;
    bool left = x == w.left, right = x == w.right - 1;
    if (y == w.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (y == w.bottom - 1) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    return left ? HTLEFT : HTRIGHT;
  }
  // Boxes are three columns each, laid out from the right. In a framed window from column 0 to 40
  // with all of them, the system menu is at 1 to 3, close at 36 to 38, maximize at 33 to 35 and
  // minimize at 30 to 32. A missing box lets the next one move right.
  if (y == layout.captionRow) {
    int inner = w.left + (layout.frame ? 1 : 0);
    int innerRight = w.right - (layout.frame ? 1 : 0);
    if ((record->style & WS_SYSMENU) && x < inner + 3) return HTSYSMENU;
    if ((record->style & WS_SYSMENU) && x >= innerRight - 3) return HTCLOSE;
    int boxes = (record->style & WS_SYSMENU) ? innerRight - 3 : innerRight;
    if ((record->style & WS_MAXIMIZEBOX) && x >= boxes - 3 && x < boxes) return HTMAXBUTTON;
    if (record->style & WS_MAXIMIZEBOX) boxes -= 3;
    if ((record->style & WS_MINIMIZEBOX) && x >= boxes - 3 && x < boxes) return HTMINBUTTON;
    return HTCAPTION;
  }
  if (y == layout.menuRow) return HTMENU;
  // The limits leave out the corner cell where both bars meet, which belongs to neither.
  if (x == layout.vbarColumn && y >= layout.client.top && y < layout.client.bottom)
    return HTVSCROLL;
  if (y == layout.hbarRow && x >= layout.client.left && x < layout.client.right) return HTHSCROLL;
  return HTNOWHERE;
}

// An icon is a small picture of a window above the title, at the desktop's
// bottom left.
RECT WindowGeometry::iconCells(const WindowRecord& record) const {
  // A title of 3 characters gives a width of 6, and one of 30 gives 20. On a desktop less than
  // four rows high the icon starts at row 0 and runs past the bottom.
  int width = std::clamp(int(record.title.size()), 6, ICON_TITLE_WIDTH);
  int top = std::max(0, desktop_.height - 4);
  return {0, top, width, top + 4};
}

bool WindowGeometry::clientToScreen(HWND window, POINT& point) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return false;
  RECT client = clientRect(*record);
  point = {point.x + client.left, point.y + client.top};
  return true;
}

// The reverse of clientToScreen; in both, the point stays as it was when the window is not found.
bool WindowGeometry::screenToClient(HWND window, POINT& point) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return false;
  RECT client = clientRect(*record);
  point = {point.x - client.left, point.y - client.top};
  return true;
}

bool WindowGeometry::windowRect(HWND window, RECT& out) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return false;
  out = windowRect(*record);
  return true;
}

bool WindowGeometry::clientArea(HWND window, RECT& out) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return false;
  RECT client = clientRect(*record);
  // Moved to 0, 0, so that right and bottom are the width and height, as the WM_SIZE senders use
  // them.
  out = {0, 0, client.width(), client.height()};
  return true;
}

std::optional<WindowLayout> WindowGeometry::layoutOf(HWND window) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return std::nullopt;
  return layoutOf(*record);
}

}  // namespace qwell::platform
