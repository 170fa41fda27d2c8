// SPDX-License-Identifier: MIT

#include "platform/window/compositor.h"

#include "platform/window/cell_drawing.h"
#include "platform/window/cells.h"

namespace qwell::platform {

void Compositor::drawWindow(CellGrid& grid, const WindowRecord& record, const RECT& clip) {
  if (record.placement == WindowRecord::Placement::Minimized) {
    placement_.drawIcon(grid, record);
    return;
  }
  WindowLayout layout = geometry_.layoutOf(record);
  RECT area = intersectRect(layout.window, clip);
  if (area.empty()) return;
  view_.drawFrame(grid, record, layout, area,
                  tree_.topLevelOf(record.handle) == activation_.active());
  view_.drawMenuBar(grid, record, layout, area);
  view_.drawScrollBars(grid, record, layout, area);
  RECT client = intersectRect(layout.client, area);
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) {
      int sx = x - layout.client.left, sy = y - layout.client.top;
      if (grid.contains(x, y) && record.surface.contains(sx, sy))
        grid.at(x, y) = record.surface.at(sx, sy);
    }
  for (HWND child : tree_.childWindows(record.handle)) {
    const WindowRecord* c = tree_.find(child);
    if (c && c->visible) drawWindow(grid, *c, client);
  }
}

void Compositor::compose(CellGrid& screen) {
  if (screen.size() != desktop_) screen.resize(desktop_);
  Style desktop = theme_.style(Role::Desktop);
  screen.fill(Cell{theme_.noColor() ? U'░' : U' ', desktop.fg, desktop.bg, desktop.attrs});
  RECT all{0, 0, desktop_.width, desktop_.height};
  for (HWND window : tree_.zOrder()) {
    const WindowRecord* record = tree_.find(window);
    if (record && record->visible) drawWindow(screen, *record, all);
  }
  view_.drawOverlays(screen);
}

CursorState Compositor::cursorState() const {
  CursorState cursor;
  const WindowRecord* record = tree_.find(caret_.window());
  if (!record || caret_.hidden() || view_.hasOverlays() || !tree_.isVisible(caret_.window()))
    return cursor;
  RECT client = geometry_.clientRect(*record);
  POINT caret = caret_.position();
  POINT pixel{client.left + caret.x, client.top + caret.y};
  if (!client.contains(pixel.x, pixel.y) || geometry_.windowFromPoint(pixel) != caret_.window())
    return cursor;
  cursor.visible = true;
  cursor.position = {pixel.x / PIXELS_PER_COLUMN, pixel.y / PIXELS_PER_ROW};
  return cursor;
}

}  // namespace qwell::platform
