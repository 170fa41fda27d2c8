// SPDX-License-Identifier: MIT

#include "platform/window/compositor.h"

#include "platform/window/cell_drawing.h"
#include "platform/window/cells.h"

namespace qwell::platform {

// Paints the desktop from back to front, so that later windows cover earlier ones, and works out
// where the cursor belongs. Each window draws its frame, bars and surface and then calls itself
// for its visible children, with a clip that shrinks at each level: a child can't paint outside
// its parent's client area. Overlays come last.
void Compositor::drawWindow(CellGrid& grid, const WindowRecord& record, const RECT& clip) {
  if (record.placement == WindowRecord::Placement::Minimized) {
    parts_.placement.drawIcon(grid, record);
    return;
  }
  WindowLayout layout = parts_.geometry.layoutOf(record);
  RECT area = intersectRect(layout.window, clip);
  if (area.empty()) return;
  parts_.view.drawFrame(grid, record, layout, area,
                        parts_.tree.topLevelOf(record.handle) == parts_.activation.active());
  parts_.view.drawMenuBar(grid, record, layout, area);
  parts_.view.drawScrollBars(grid, record, layout, area);
  RECT client = intersectRect(layout.client, area);
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) {
      int sx = x - layout.client.left, sy = y - layout.client.top;
      // The surface may be smaller than the client area, so both ends are checked; cells it lacks
      // keep what was drawn before.
      if (grid.contains(x, y) && record.surface.contains(sx, sy))
        grid.at(x, y) = record.surface.at(sx, sy);
    }
  for (HWND child : parts_.tree.childWindows(record.handle)) {
    const WindowRecord* c = parts_.tree.find(child);
    if (c && c->visible) drawWindow(grid, *c, client);
  }
}

void Compositor::compose(CellGrid& screen) {
  if (screen.size() != parts_.desktop) screen.resize(parts_.desktop);
  Style desktop = parts_.theme.style(Role::Desktop);
  screen.fill(Cell{parts_.theme.noColor() ? U'░' : U' ', desktop.fg, desktop.bg, desktop.attrs});
  RECT all{0, 0, parts_.desktop.width, parts_.desktop.height};
  for (HWND window : parts_.tree.zOrder()) {
    const WindowRecord* record = parts_.tree.find(window);
    if (record && record->visible) drawWindow(screen, *record, all);
  }
  parts_.view.drawOverlays(screen);
}

CursorState Compositor::cursorState() const {
  CursorState cursor;
  const WindowRecord* record = parts_.tree.find(parts_.caret.window());
  // The caret's window may be gone or have a hidden parent, so the record alone is not enough.
  if (!record || parts_.caret.hidden() || parts_.view.hasOverlays() ||
      !parts_.tree.isVisible(parts_.caret.window()))
    return cursor;
  RECT client = parts_.geometry.clientRect(*record);
  POINT caret = parts_.caret.position();
  POINT pixel{client.left + caret.x, client.top + caret.y};
  if (!client.contains(pixel.x, pixel.y) ||
      parts_.geometry.windowFromPoint(pixel) != parts_.caret.window())
    return cursor;
  cursor.visible = true;
  // The caret is relative to the client area: with the client at pixel (80, 32) and the caret at
  // (24, 16), pixel (104, 48) is cell (13, 3).
  cursor.position = {pixel.x / PIXELS_PER_COLUMN, pixel.y / PIXELS_PER_ROW};
  return cursor;
}

}  // namespace qwell::platform
