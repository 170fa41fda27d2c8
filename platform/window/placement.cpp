// SPDX-License-Identifier: MIT

#include <algorithm>

#include "platform/window/cell_drawing.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

using Placement = WindowRecord::Placement;

}  // namespace

bool WindowSystem::IsIconic(HWND window) const {
  const WindowRecord* record = find(window);
  return record && record->placement == Placement::Minimized;
}

bool WindowSystem::IsZoomed(HWND window) const {
  const WindowRecord* record = find(window);
  return record && record->placement == Placement::Maximized;
}

// Applies a show command's minimizing, maximizing or restoring; false when
// the command is none of these, or the window has no such box.
bool WindowSystem::changePlacement(HWND window, int command) {
  WindowRecord* record = find(window);
  if (!record || (record->style & WS_CHILD)) return false;
  Placement from = record->placement;
  switch (command) {
    case SW_SHOWMAXIMIZED:
      if (from == Placement::Maximized) return true;
      if (from == Placement::Normal) record->normalRect = record->rect;
      record->placement = Placement::Maximized;
      maximize(window);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      if (from == Placement::Minimized) return true;
      if (from == Placement::Normal) record->normalRect = record->rect;
      record->maximizedBeforeMinimize = from == Placement::Maximized;
      record->placement = Placement::Minimized;
      if (GetCapture() == window) ReleaseCapture();
      break;
    case SW_RESTORE:
      if (from == Placement::Normal) return true;
      if (from == Placement::Minimized && record->maximizedBeforeMinimize) {
        record->placement = Placement::Maximized;
        maximize(window);
      } else {
        record->placement = Placement::Normal;
        RECT r = record->normalRect;
        MoveWindow(window, r.left, r.top, r.width(), r.height(), true);
      }
      break;
    default:
      return false;
  }
  // A screen made to the main window goes and comes back with it.
  bool minimized = record->placement == Placement::Minimized;
  if (backend_.fitsMainWindow() && (minimized || from == Placement::Minimized) && !record->owner)
    backend_.showMinimized(minimized);
  // What was hidden under the icon is to be painted again.
  if (IsWindow(window)) InvalidateRect(window, nullptr, true);
  markDirty();
  return true;
}

// Maximized, the window takes the place its WM_GETMINMAXINFO gives (by
// default the desktop with the frame just outside it), never larger than
// that.
void WindowSystem::maximize(HWND window) {
  MINMAXINFO info;
  fillMinMaxInfo(window, info);
  int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  int width = std::min(info.ptMaxSize.x, desktop_.width * CELL_WIDTH + 2 * frameX);
  int height = std::min(info.ptMaxSize.y, desktop_.height * CELL_HEIGHT + 2 * frameY);
  MoveWindow(window, info.ptMaxPosition.x, info.ptMaxPosition.y, width, height, true);
}

void WindowSystem::drawIcon(CellGrid& grid, const WindowRecord& record) {
  RECT icon = geometry_.iconCells(record);
  CellPainter painter(grid, icon);
  bool active = record.handle == active_ && !view_.messageBoxShowing();
  Style picture = theme_.style(active ? Role::FrameActive : Role::FrameInactive);
  int left = icon.left + (icon.width() - 6) / 2;
  painter.box({left, icon.top, left + 6, icon.top + 3}, false, picture);
  for (int x = left + 1; x < left + 5; ++x) painter.put(x, icon.top + 1, U'≡', picture);
  const DesktopView::MenuHighlight& highlight = view_.menuHighlight();
  bool open = highlight.window == record.handle && highlight.title == 0;
  Style title = theme_.style(open || active ? Role::CaptionActive : Role::CaptionInactive);
  int length = std::min(int(record.title.size()), icon.width());
  painter.fill({icon.left, icon.bottom - 1, icon.right, icon.bottom}, U' ', title);
  painter.text(icon.left + (icon.width() - length) / 2, icon.bottom - 1, record.title, title,
               length);
}

// The system menu's items as the window's placement allows them.
void WindowSystem::updateSystemMenu(HWND window) {
  const WindowRecord* record = find(window);
  if (!record) return;
  HMENU menu = GetSystemMenu(window, false);
  Placement placement = record->placement;
  auto allow = [&](UINT item, bool enabled) {
    EnableMenuItem(menu, item, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  allow(SC_RESTORE, placement != Placement::Normal);
  allow(SC_MOVE, placement == Placement::Normal);
  allow(SC_SIZE, placement == Placement::Normal);
  allow(SC_MINIMIZE, placement != Placement::Minimized);
  allow(SC_MAXIMIZE, placement != Placement::Maximized);
}

}  // namespace qwell::platform
