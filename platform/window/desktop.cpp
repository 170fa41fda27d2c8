// SPDX-License-Identifier: MIT

#include <algorithm>
#include <utility>

#include "platform/window/cell_drawing.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

void WindowSystem::drawWindow(CellGrid& grid, const WindowRecord& record, const RECT& clip) {
  if (record.placement == WindowRecord::Placement::Minimized) {
    placement_.drawIcon(grid, record);
    return;
  }
  Layout layout = geometry_.layoutOf(record);
  RECT area = intersectRect(layout.window, clip);
  if (area.empty()) return;
  view_.drawFrame(grid, record, layout, area, topLevelOf(record.handle) == GetActiveWindow());
  view_.drawMenuBar(grid, record, layout, area);
  view_.drawScrollBars(grid, record, layout, area);
  RECT client = intersectRect(layout.client, area);
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) {
      int sx = x - layout.client.left, sy = y - layout.client.top;
      if (grid.contains(x, y) && record.surface.contains(sx, sy))
        grid.at(x, y) = record.surface.at(sx, sy);
    }
  for (HWND child : childWindows(record.handle)) {
    const WindowRecord* c = find(child);
    if (c && c->visible) drawWindow(grid, *c, client);
  }
}

void WindowSystem::compose() {
  if (screen_.size() != desktop_) screen_.resize(desktop_);
  Style desktop = theme_.style(Role::Desktop);
  screen_.fill(Cell{theme_.noColor() ? U'░' : U' ', desktop.fg, desktop.bg, desktop.attrs});
  RECT all{0, 0, desktop_.width, desktop_.height};
  for (HWND window : tree_.zOrder()) {
    const WindowRecord* record = find(window);
    if (record && record->visible) drawWindow(screen_, *record, all);
  }
  view_.drawOverlays(screen_);
}

CursorState WindowSystem::cursorState() const {
  CursorState cursor;
  const WindowRecord* record = find(caret_.window());
  if (!record || caret_.hidden() || view_.hasOverlays() || !IsWindowVisible(caret_.window()))
    return cursor;
  RECT client = geometry_.clientRect(*record);
  POINT caret = caret_.position();
  POINT pixel{client.left + caret.x, client.top + caret.y};
  if (!client.contains(pixel.x, pixel.y) || WindowFromPoint(pixel) != caret_.window())
    return cursor;
  cursor.visible = true;
  cursor.position = {pixel.x / CELL_WIDTH, pixel.y / CELL_HEIGHT};
  return cursor;
}

void WindowSystem::present() {
  compose();
  backend_.present(screen_, cursorState());
  view_.markDrawn();
}

int WindowSystem::addOverlay(Overlay overlay) {
  return view_.addOverlay(std::move(overlay));
}

void WindowSystem::removeOverlay(int id) {
  view_.removeOverlay(id);
}

void WindowSystem::runInputLoop(HWND owner, const std::function<bool(const RoutedInput&)>& handle) {
  ++modalDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{modalDepth_};
  const InputLoop loop{owner, handle};
  while (!closeRequested()) {
    painter_.paintAll();
    present();
    queue_.dropPastedFirst();  // no typing into menus
    auto event = queue_.takeInput(false);
    if (!event) {
      fetchInput(std::nullopt);
      continue;
    }
    if (!router_.route(*event, loop)) break;
  }
  markDirty();
}

// The desktop follows the terminal.
void WindowSystem::handleResize(Size size) {
  if (size.width < 1 || size.height < 1) return;
  Size old = desktop_;
  desktop_ = size;
  screen_.resize(size);
  markDirty();
  placement_.fitToDesktop(old);
}

}  // namespace qwell::platform
