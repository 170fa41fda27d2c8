// SPDX-License-Identifier: MIT

#include <algorithm>

#include "platform/window/cell_drawing.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

int WindowSystem::thumbCell(const ScrollBarState& state, int length, int pos) {
  if (length <= 1 || state.max <= state.min) return 0;
  int clamped = std::clamp(pos, state.min, state.max);
  return int((long(clamped - state.min) * (length - 1) + (state.max - state.min) / 2) /
             (state.max - state.min));
}

std::vector<std::pair<int, int>> WindowSystem::menuTitleSpans(const WindowRecord& record,
                                                              const Layout& layout) const {
  std::vector<std::pair<int, int>> spans;
  const MenuRecord* menu = menuRecord(record.menu);
  if (!menu || layout.menuRow < 0) return spans;
  int x = layout.window.left + (layout.frame ? 1 : 0);
  for (const MenuItem& item : menu->items) {
    int width = int(parseMenuLabel(item.text).text.size()) + 2;
    spans.emplace_back(x, x + width);
    x += width;
  }
  return spans;
}

void WindowSystem::drawFrame(CellGrid& grid, const WindowRecord& record, const Layout& layout,
                             const RECT& clip) {
  CellPainter painter(grid, clip);
  bool active =
      topLevelOf(record.handle) == active_ && !(record.style & WS_CHILD) && messageBoxes_ == 0;
  if (layout.frame) {
    Style frame = theme_.style(active ? Role::FrameActive : Role::FrameInactive);
    painter.box(layout.window,
                active && (record.style & (WS_THICKFRAME | WS_DLGFRAME | DS_MODALFRAME)), frame);
  }
  if (layout.captionRow >= 0) {
    int left = layout.window.left + (layout.frame ? 1 : 0);
    int right = layout.window.right - (layout.frame ? 1 : 0);
    Style caption = theme_.style(active ? Role::CaptionActive : Role::CaptionInactive);
    painter.fill({left, layout.captionRow, right, layout.captionRow + 1}, U' ', caption);
    int textLeft = left, textRight = right;
    if (record.style & WS_SYSMENU) {
      bool open = menuHighlight_.window == record.handle && menuHighlight_.title == 0;
      Style box = open ? theme_.style(Role::MenuHighlight) : caption;
      painter.put(left, layout.captionRow, U'[', box);
      painter.put(left + 1, layout.captionRow, U'■', box);
      painter.put(left + 2, layout.captionRow, U']', box);
      painter.put(right - 3, layout.captionRow, U'[', caption);
      painter.put(right - 2, layout.captionRow, U'×', caption);
      painter.put(right - 1, layout.captionRow, U']', caption);
      textLeft += 4;
      textRight -= 4;
      // The maximize box (restore when maximized), then the minimize box.
      int boxRight = right - 3;
      auto captionBox = [&](char32_t mark) {
        painter.put(boxRight - 3, layout.captionRow, U'[', caption);
        painter.put(boxRight - 2, layout.captionRow, mark, caption);
        painter.put(boxRight - 1, layout.captionRow, U']', caption);
        boxRight -= 3;
        textRight -= 3;
      };
      if (record.style & WS_MAXIMIZEBOX)
        captionBox(record.placement == WindowRecord::Placement::Maximized ? U'↕' : U'▲');
      if (record.style & WS_MINIMIZEBOX) captionBox(U'▼');
    }
    int room = std::max(0, textRight - textLeft);
    int length = std::min(int(record.title.size()), room);
    painter.text(textLeft + (room - length) / 2, layout.captionRow, record.title, caption, length);
  }
}

void WindowSystem::drawMenuBar(CellGrid& grid, const WindowRecord& record, const Layout& layout,
                               const RECT& clip) {
  if (layout.menuRow < 0) return;
  CellPainter painter(grid, clip);
  int left = layout.window.left + (layout.frame ? 1 : 0);
  int right = layout.window.right - (layout.frame ? 1 : 0);
  Style bar = theme_.style(Role::MenuBar);
  painter.fill({left, layout.menuRow, right, layout.menuRow + 1}, U' ', bar);
  const MenuRecord* menu = menuRecord(record.menu);
  if (!menu) return;
  auto spans = menuTitleSpans(record, layout);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const MenuItem& item = menu->items[i];
    MenuLabel label = parseMenuLabel(item.text);
    bool selected = menuHighlight_.window == record.handle && menuHighlight_.title == int(i) + 1;
    bool grayed = item.flags & (MF_GRAYED | MF_DISABLED);
    Style style = theme_.style(selected ? (grayed ? Role::MenuGrayedHighlight : Role::MenuHighlight)
                                        : (grayed ? Role::MenuGrayed : Role::MenuBar));
    painter.put(spans[i].first, layout.menuRow, U' ', style);
    int x = painter.text(spans[i].first + 1, layout.menuRow, label.text, style);
    painter.put(x, layout.menuRow, U' ', style);
    if (label.underline >= 0) {
      Style underlined = style;
      underlined.attrs |= ATTR_UNDERLINE;
      painter.text(spans[i].first + 1 + label.underline, layout.menuRow,
                   label.text.substr(std::size_t(label.underline), 1), underlined);
    }
  }
}

void WindowSystem::drawScrollBars(CellGrid& grid, const WindowRecord& record, const Layout& layout,
                                  const RECT& clip) {
  CellPainter painter(grid, clip);
  Style track = theme_.style(Role::ScrollTrack);
  Style button = theme_.style(Role::ScrollButton);
  auto thumbPos = [&](int bar, const ScrollBarState& state) {
    return thumbDrag_.window == record.handle && thumbDrag_.bar == bar ? thumbDrag_.pos : state.pos;
  };
  if (layout.vbarColumn >= 0) {
    int x = layout.vbarColumn, top = layout.client.top, bottom = layout.client.bottom;
    painter.fill({x, top, x + 1, bottom}, U'░', track);
    if (bottom - top >= 2) {
      painter.put(x, top, U'▲', button);
      painter.put(x, bottom - 1, U'▼', button);
      int length = bottom - top - 2;
      if (length > 0)
        painter.put(
            x, top + 1 + thumbCell(record.vertical, length, thumbPos(SB_VERT, record.vertical)),
            U'█', button);
    }
  }
  if (layout.hbarRow >= 0) {
    int y = layout.hbarRow, left = layout.client.left, right = layout.client.right;
    painter.fill({left, y, right, y + 1}, U'░', track);
    if (right - left >= 2) {
      painter.put(left, y, U'◄', button);
      painter.put(right - 1, y, U'►', button);
      int length = right - left - 2;
      if (length > 0)
        painter.put(
            left + 1 + thumbCell(record.horizontal, length, thumbPos(SB_HORZ, record.horizontal)),
            y, U'█', button);
    }
  }
  if (layout.vbarColumn >= 0 && layout.hbarRow >= 0)
    painter.put(layout.vbarColumn, layout.hbarRow, U' ', track);
}

void WindowSystem::drawWindow(CellGrid& grid, const WindowRecord& record, const RECT& clip) {
  if (record.placement == WindowRecord::Placement::Minimized) {
    drawIcon(grid, record);
    return;
  }
  Layout layout = layoutOf(record);
  RECT area = intersectRect(layout.window, clip);
  if (area.empty()) return;
  drawFrame(grid, record, layout, area);
  drawMenuBar(grid, record, layout, area);
  drawScrollBars(grid, record, layout, area);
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
  for (auto& [id, overlay] : overlays_) overlay(screen_);
}

CursorState WindowSystem::cursorState() const {
  CursorState cursor;
  const WindowRecord* record = find(caret_.window());
  if (!record || caret_.hidden() || !overlays_.empty() || !IsWindowVisible(caret_.window()))
    return cursor;
  RECT client = clientRectOnDesktop(*record);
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
  dirty_ = false;
}

int WindowSystem::addOverlay(Overlay overlay) {
  int id = nextOverlay_++;
  overlays_.emplace_back(id, std::move(overlay));
  markDirty();
  return id;
}

void WindowSystem::removeOverlay(int id) {
  std::erase_if(overlays_, [&](const auto& entry) { return entry.first == id; });
  markDirty();
}

void WindowSystem::paintInvalidWindows() {
  for (HWND window : std::vector<HWND>(tree_.creationOrder())) {
    const WindowRecord* record = find(window);
    if (record && !record->update.empty() && IsWindowVisible(window))
      SendMessage(window, WM_PAINT, 0, 0);
    if (find(window)) ValidateRect(window, nullptr);
  }
}

void WindowSystem::runInputLoop(const std::function<bool(const InputEvent&)>& handle) {
  ++modalDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{modalDepth_};
  while (!closeRequested_) {
    paintInvalidWindows();
    present();
    queue_.dropPastedFirst();  // no typing into menus
    auto event = queue_.takeInput(false);
    if (!event) {
      fetchInput(std::nullopt);
      continue;
    }
    if (auto* resize = std::get_if<ResizeEvent>(&*event)) {
      handleResize({resize->width, resize->height});
      continue;
    }
    if (std::holds_alternative<CloseRequestEvent>(*event)) {
      handleCloseRequest();
      break;
    }
    if (!handle(*event)) break;
  }
  markDirty();
}

// The desktop follows the terminal; every window stays on it, and a window
// that filled the old desktop fills the new one as far as it may.
void WindowSystem::handleResize(Size size) {
  if (size.width < 1 || size.height < 1) return;
  Size old = desktop_;
  desktop_ = size;
  screen_.resize(size);
  markDirty();
  for (HWND window : std::vector<HWND>(tree_.zOrder())) {
    const WindowRecord* record = find(window);
    if (!record || record->placement == WindowRecord::Placement::Minimized) continue;
    if (record->placement == WindowRecord::Placement::Maximized) {
      maximize(window);
      continue;
    }
    RECT r = record->rect;
    MINMAXINFO info;
    fillMinMaxInfo(window, info);
    int deskW = size.width * CELL_WIDTH, deskH = size.height * CELL_HEIGHT;
    int width = r.width(), height = r.height();
    if (r.left <= 0 && width >= old.width * CELL_WIDTH) width = info.ptMaxTrackSize.x;
    if (r.top <= 0 && height >= old.height * CELL_HEIGHT) height = info.ptMaxTrackSize.y;
    width = std::max(std::min({width, deskW, info.ptMaxTrackSize.x}),
                     std::min(info.ptMinTrackSize.x, deskW));
    height = std::max(std::min({height, deskH, info.ptMaxTrackSize.y}),
                      std::min(info.ptMinTrackSize.y, deskH));
    int x = std::clamp(r.left, 0, std::max(0, deskW - width));
    int y = std::clamp(r.top, 0, std::max(0, deskH - height));
    MoveWindow(window, x, y, width, height, true);
  }
}

}  // namespace qwell::platform
