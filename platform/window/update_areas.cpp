// SPDX-License-Identifier: MIT
// Update areas: what of each window's client area is still to be painted,
// painting it, and scrolling the contents.

#include <algorithm>
#include <vector>

#include "platform/window/cells.h"
#include "platform/window/painter.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {

// Keeps one rectangle per window, in client pixels from 0, 0, of what is still to be painted, with
// a flag for erasing first. invalidate enlarges it, validate and beginPaint empty it, and
// windowToPaint finds a visible window that has one. update and paintAll send WM_PAINT at once,
// and the window's procedure is expected to call beginPaint in answer. scroll moves the cells
// already drawn together with the waiting rectangle, then invalidates the strips that came into
// view.
RECT Painter::clientArea(const WindowRecord& record) const {
  RECT client = geometry_.clientRect(record);
  return {0, 0, client.width(), client.height()};
}

HDC Painter::beginPaint(HWND window, PAINTSTRUCT& paint) {
  // Reset first, so an unknown window leaves the caller with an empty structure, and fErase stays
  // 0 when no erasing was asked for.
  paint = PAINTSTRUCT{};
  WindowRecord* record = tree_.find(window);
  if (!record) return {};
  paint.hdc = open(window);
  // Taken before the record is emptied below; drawing through this context is clipped to it.
  paint.rcPaint = record->update;
  clipTo(paint.hdc, paint.rcPaint);
  bool erase = record->eraseUpdate;
  // Emptied before WM_ERASEBKGND is sent, so an area the handler invalidates is kept for the next
  // painting. The record is not touched after the send, as the handler may destroy the window.
  record->update = {};
  record->eraseUpdate = false;
  // A handler that returns nonzero has erased the background; with 0 the painting code is told
  // through fErase to do it.
  if (erase) paint.fErase = send_(window, WM_ERASEBKGND, paint.hdc.value, 0) ? 0 : 1;
  return paint.hdc;
}

bool Painter::invalidate(HWND window, const RECT* rect, bool erase) {
  WindowRecord* record = tree_.find(window);
  if (!record) return false;
  RECT client = clientArea(*record);
  // No rectangle means the whole client area. Parts outside it are cut off, and if nothing is left
  // the call still succeeds without asking for painting.
  RECT area = rect ? intersectRect(*rect, client) : client;
  if (area.empty()) return true;
  // A single rectangle has to cover both areas: 0,0 to 8,16 joined with 80,160 to 88,176 gives 0,0
  // to 88,176, the space between included.
  record->update = unionRect(record->update, area);
  // Once one request asks for erasing, the whole joined area is erased, even if later requests do
  // not.
  record->eraseUpdate = record->eraseUpdate || erase;
  return true;
}

bool Painter::validate(HWND window, const RECT* rect) {
  WindowRecord* record = tree_.find(window);
  if (!record) return false;
  // The area is dropped only when the rectangle covers all of it. A partial cover leaves it whole,
  // since what remains may not be a rectangle.
  if (!rect || (rect->left <= record->update.left && rect->top <= record->update.top &&
                rect->right >= record->update.right && rect->bottom >= record->update.bottom)) {
    record->update = {};
    record->eraseUpdate = false;
  }
  return true;
}

bool Painter::updateRect(HWND window, RECT& out) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return false;
  out = record->update;
  return !out.empty();
}

void Painter::update(HWND window) {
  const WindowRecord* record = tree_.find(window);
  if (!record) return;
  if (!record->update.empty() && tree_.isVisible(window)) send_(window, WM_PAINT, 0, 0);
  // Looked up again because the WM_PAINT handler may have destroyed the window. An area the
  // handler left behind is cleared, or windowToPaint would go on returning this window.
  if (tree_.find(window) && !tree_.find(window)->update.empty()) validate(window, nullptr);
  for (HWND child : tree_.childWindows(window)) update(child);
}

void Painter::paintAll() {
  // Walks a copy of the list, since handlers may create or destroy windows while it runs.
  for (HWND window : std::vector<HWND>(tree_.creationOrder())) {
    const WindowRecord* record = tree_.find(window);
    if (record && !record->update.empty() && tree_.isVisible(window)) send_(window, WM_PAINT, 0, 0);
    if (tree_.find(window)) validate(window, nullptr);
  }
}

HWND Painter::windowToPaint(HWND filter) const {
  for (HWND window : tree_.creationOrder()) {
    const WindowRecord* record = tree_.find(window);
    if (!record || record->update.empty() || !tree_.isVisible(window)) continue;
    // A filter lets through the window itself and, if it is a top-level window, those that belong
    // to it.
    if (filter && window != filter && tree_.topLevelOf(window) != filter) continue;
    return window;
  }
  return {};
}

bool Painter::scroll(HWND window, int dx, int dy, const RECT* scroll, Caret& caret) {
  WindowRecord* record = tree_.find(window);
  if (!record) return false;
  RECT client = clientArea(*record);
  RECT area = scroll ? intersectRect(*scroll, client) : client;
  if (area.empty()) return true;
  // Cells move by whole columns and rows; the division drops any remainder towards zero.
  int cx = dx / PIXELS_PER_COLUMN, cy = dy / PIXELS_PER_ROW;
  int left = area.left / PIXELS_PER_COLUMN, top = area.top / PIXELS_PER_ROW;
  int right = cellCeil(area.right, PIXELS_PER_COLUMN),
      bottom = cellCeil(area.bottom, PIXELS_PER_ROW);
  CellGrid& surface = record->surface;
  // Source and target overlap, so cells are read from a copy. In place, scrolling down would copy
  // row 0 into row 1 and then that same row into row 2.
  CellGrid before = surface;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // With cy = -1 and rows 0 to 9, row 0 takes row 1 and row 8 takes row 9. Row 9 has no source
      // and keeps its old cells until it is painted.
      int fromX = x - cx, fromY = y - cy;
      if (fromX >= left && fromX < right && fromY >= top && fromY < bottom &&
          surface.contains(x, y))
        surface.at(x, y) = before.at(fromX, fromY);
    }
  // The caret moves with the contents it stands on, also out of view and
  // back when the whole client area scrolls.
  POINT at = caret.position();
  if (caret.window() == window && (!scroll || area.contains(at.x, at.y)))
    caret.moveTo({at.x + dx, at.y + dy});
  // What was waiting to be painted moves with the contents; what scrolled
  // into view is to be painted.
  if (!record->update.empty()) {
    RECT& u = record->update;
    // Has to come before the strips are invalidated below, or they would be shifted as well.
    u = intersectRect({u.left + dx, u.top + dy, u.right + dx, u.bottom + dy}, area);
  }
  drawn_();
  RECT exposedX{}, exposedY{};
  if (dx > 0) exposedX = {area.left, area.top, area.left + dx, area.bottom};
  if (dx < 0) exposedX = {area.right + dx, area.top, area.right, area.bottom};
  if (dy > 0) exposedY = {area.left, area.top, area.right, area.top + dy};
  // With a bottom of 160 and dy = -16 the strip runs from 144 to 160.
  if (dy < 0) exposedY = {area.left, area.bottom + dy, area.right, area.bottom};
  // A diagonal scroll gives two strips, and their joined rectangle can be the whole area: 10
  // pixels each way in a 100 by 100 area asks for all of it.
  if (!exposedX.empty()) invalidate(window, &exposedX, true);
  if (!exposedY.empty()) invalidate(window, &exposedY, true);
  return true;
}

// A surface keeps what it has where the client area still covers it;
// what is new is black until painted.
void Painter::fitSurface(WindowRecord& record) {
  RECT client = geometry_.clientRect(record);
  Size size{client.width() / PIXELS_PER_COLUMN, client.height() / PIXELS_PER_ROW};
  // An unchanged size keeps the surface and spares the copy.
  if (size == record.surface.size()) return;
  CellGrid grown(size, theme_.textCell(U' ', RGB(0, 0, 0), RGB(0, 0, 0)));
  for (int y = 0; y < std::min(size.height, record.surface.height()); ++y)
    for (int x = 0; x < std::min(size.width, record.surface.width()); ++x)
      grown.at(x, y) = record.surface.at(x, y);
  record.surface = std::move(grown);
}

}  // namespace qwell::platform
