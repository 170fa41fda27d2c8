// SPDX-License-Identifier: MIT

#include "platform/window/placement.h"

#include <algorithm>
#include <vector>

#include "platform/window/cell_drawing.h"
#include "platform/window/cells.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// Decides where windows stand: their first rectangle, minimizing, maximizing and restoring, and
// the fit after the desktop changes size. It also draws icons and sets the system menu's items.
// Limits come from fillMinMaxInfo, which asks the window itself, so program code can run in the
// middle of a placement and a record must be looked up again after it. normalRect is saved when a
// window leaves the normal state and used to restore it. Rectangles are in pixels, the desktop
// size in cells.
WindowPlacement::WindowPlacement(WindowSystem& system, WindowTree& tree, Backend& backend,
                                 const Size& desktop, const WindowGeometry& geometry,
                                 const Theme& theme, DesktopView& view)
    : system_(system),
      tree_(tree),
      backend_(backend),
      desktop_(desktop),
      geometry_(geometry),
      theme_(theme),
      view_(view) {}

void WindowPlacement::fillMinMaxInfo(HWND window, MINMAXINFO& info) {
  int frameX = system_.GetSystemMetrics(SM_CXFRAME), frameY = system_.GetSystemMetrics(SM_CYFRAME);
  int screenX = system_.GetSystemMetrics(SM_CXSCREEN),
      screenY = system_.GetSystemMetrics(SM_CYSCREEN);
  // The defaults go in before the message, so a window changes only the fields it cares about.
  // With a 640-pixel screen and a frame of 8, the maximized width is 656 at -8, which puts the
  // frame just off both sides.
  info.ptMaxSize = {screenX + 2 * frameX, screenY + 2 * frameY};
  info.ptMaxPosition = {-frameX, -frameY};
  info.ptMaxTrackSize = info.ptMaxSize;
  info.ptMinTrackSize = {system_.GetSystemMetrics(SM_CXMINTRACK),
                         system_.GetSystemMetrics(SM_CYMINTRACK)};
  system_.SendMessage(window, WM_GETMINMAXINFO, 0, LPARAM(&info));
}

// Windows snap down to whole cells; CW_USEDEFAULT takes the default place
// or size.
void WindowPlacement::placeNew(WindowRecord& record, int x, int y, int width, int height) {
  // Only x and width are tested: a default x also discards y, and a default width discards the
  // height.
  bool defaultPosition = x == CW_USEDEFAULT;
  bool defaultSize = width == CW_USEDEFAULT;
  if (defaultPosition) x = y = 0;
  if (defaultSize) width = height = 0;
  // Place and size are snapped separately: with 8-pixel columns, x 13 and width 100 become 8 and
  // 96.
  record.rect = {floorToStep(x, PIXELS_PER_COLUMN), floorToStep(y, PIXELS_PER_ROW), 0, 0};
  record.rect.right = record.rect.left + floorToStep(width, PIXELS_PER_COLUMN);
  record.rect.bottom = record.rect.top + floorToStep(height, PIXELS_PER_ROW);
  // A child window gets no default place, so its defaulted values stay 0.
  if (!(record.style & WS_CHILD) && (defaultPosition || defaultSize))
    placeDefault(record, defaultPosition, defaultSize);
}

// A default place is the top left of the desktop, and a default size as
// large as the window allows within the desktop.
void WindowPlacement::placeDefault(WindowRecord& record, bool defaultPosition, bool defaultSize) {
  // The handle is copied because the message sent by fillMinMaxInfo may destroy the window, and
  // `record` with it.
  HWND handle = record.handle;
  if (defaultSize) {
    MINMAXINFO info;
    fillMinMaxInfo(handle, info);
    WindowRecord* r = tree_.find(handle);
    if (!r) return;
    int maxWidth = std::min(info.ptMaxTrackSize.x, desktop_.width * PIXELS_PER_COLUMN);
    int maxHeight = std::min(info.ptMaxTrackSize.y, desktop_.height * PIXELS_PER_ROW);
    int width = floorToStep(maxWidth, PIXELS_PER_COLUMN);
    int height = floorToStep(maxHeight, PIXELS_PER_ROW);
    // With a position of its own the window keeps its top left corner, and the size is still
    // measured against the whole desktop.
    if (defaultPosition) r->rect.left = r->rect.top = 0;
    r->rect.right = r->rect.left + width;
    r->rect.bottom = r->rect.top + height;
  } else if (defaultPosition) {
    int width = record.rect.width(), height = record.rect.height();
    record.rect = {0, 0, width, height};
  }
}

bool WindowPlacement::is(HWND window, Placement placement) const {
  const WindowRecord* record = tree_.find(window);
  // A missing window is in no placement, so the answer is false whichever is asked for.
  return record && record->placement == placement;
}

// Applies a show command's minimizing, maximizing or restoring; false when
// the command is none of these, or the window has no such box.
bool WindowPlacement::change(HWND window, int command) {
  WindowRecord* record = tree_.find(window);
  if (!record || (record->style & WS_CHILD)) return false;
  Placement from = record->placement;
  switch (command) {
    case SW_SHOWMAXIMIZED:
      // A window already in the wanted state counts as done, without moving or repainting it.
      if (from == Placement::Maximized) return true;
      // Saved only from the normal state; a minimized window already has its normal rectangle
      // saved, and saving again could overwrite it with the maximized one.
      if (from == Placement::Normal) record->normalRect = record->rect;
      record->placement = Placement::Maximized;
      maximize(window);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      if (from == Placement::Minimized) return true;
      if (from == Placement::Normal) record->normalRect = record->rect;
      // Remembered for SW_RESTORE: a maximized window that is minimized comes back maximized, and
      // only a second restore returns it to normalRect.
      record->maximizedBeforeMinimize = from == Placement::Maximized;
      record->placement = Placement::Minimized;
      // Otherwise the window would go on holding the mouse while it is an icon.
      if (system_.GetCapture() == window) system_.ReleaseCapture();
      break;
    case SW_RESTORE:
      if (from == Placement::Normal) return true;
      if (from == Placement::Minimized && record->maximizedBeforeMinimize) {
        record->placement = Placement::Maximized;
        maximize(window);
      } else {
        record->placement = Placement::Normal;
        RECT r = record->normalRect;
        system_.MoveWindow(window, r.left, r.top, r.width(), r.height(), true);
      }
      break;
    default:
      return false;
  }
  // A screen made to the main window goes and comes back with it.
  bool minimized = record->placement == Placement::Minimized;
  // Both ways count, including minimized straight to maximized; going between normal and maximized
  // leaves the screen alone, and so does an owned window.
  if (backend_.fitsMainWindow() && (minimized || from == Placement::Minimized) && !record->owner)
    backend_.showMinimized(minimized);
  // What was hidden under the icon is to be painted again.
  if (system_.IsWindow(window)) system_.InvalidateRect(window, nullptr, true);
  view_.markDirty();
  return true;
}

// Maximized, the window takes the place its WM_GETMINMAXINFO gives (by
// default the desktop with the frame just outside it), never larger than
// that.
void WindowPlacement::maximize(HWND window) {
  MINMAXINFO info;
  fillMinMaxInfo(window, info);
  int frameX = system_.GetSystemMetrics(SM_CXFRAME), frameY = system_.GetSystemMetrics(SM_CYFRAME);
  // The cap leaves room for the frame on both sides: 80 columns of 8 pixels and a frame of 8 allow
  // 656. A smaller size asked for by the window is kept.
  int width = std::min(info.ptMaxSize.x, desktop_.width * PIXELS_PER_COLUMN + 2 * frameX);
  int height = std::min(info.ptMaxSize.y, desktop_.height * PIXELS_PER_ROW + 2 * frameY);
  system_.MoveWindow(window, info.ptMaxPosition.x, info.ptMaxPosition.y, width, height, true);
}

void WindowPlacement::drawIcon(CellGrid& grid, const WindowRecord& record) {
  RECT icon = geometry_.iconCells(record);
  CellPainter painter(grid, icon);
  // While a message box shows, no icon is drawn as active.
  bool active = record.handle == system_.GetActiveWindow() && !view_.messageBoxShowing();
  Style picture = theme_.style(active ? Role::FrameActive : Role::FrameInactive);
  // The picture is 6 cells wide and centred: in an icon 10 cells wide from column 20 it starts at
  // column 22.
  int left = icon.left + (icon.width() - 6) / 2;
  painter.box({left, icon.top, left + 6, icon.top + 3}, false, picture);
  for (int x = left + 1; x < left + 5; ++x) painter.put(x, icon.top + 1, U'≡', picture);
  const DesktopView::MenuHighlight& highlight = view_.menuHighlight();
  bool open = highlight.window == record.handle && highlight.title == 0;
  Style title = theme_.style(open || active ? Role::CaptionActive : Role::CaptionInactive);
  // Cut to the icon's width, so the centring below never starts left of the icon.
  int length = std::min(int(record.title.size()), icon.width());
  painter.fill({icon.left, icon.bottom - 1, icon.right, icon.bottom}, U' ', title);
  painter.text(icon.left + (icon.width() - length) / 2, icon.bottom - 1, record.title, title,
               length);
}

// The system menu's items as the window's placement allows them.
void WindowPlacement::updateSystemMenu(HWND window) {
  const WindowRecord* record = tree_.find(window);
  if (!record) return;
  HMENU menu = system_.GetSystemMenu(window, false);
  Placement placement = record->placement;
  auto allow = [&](UINT item, bool enabled) {
    system_.EnableMenuItem(menu, item, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  // A maximized window, for example, can be restored or minimized, but not moved, sized or
  // maximized again.
  allow(SC_RESTORE, placement != Placement::Normal);
  allow(SC_MOVE, placement == Placement::Normal);
  allow(SC_SIZE, placement == Placement::Normal);
  allow(SC_MINIMIZE, placement != Placement::Minimized);
  allow(SC_MAXIMIZE, placement != Placement::Maximized);
}

// Every window stays on the desktop, and a window that filled the old
// desktop fills the new one as far as it may.
void WindowPlacement::fitToDesktop(Size old) {
  // desktop_ already holds the new size here, which is why the caller passes the old one.
  const Size size = desktop_;
  // The loop walks a copy, since moving windows and asking for their limits can run program code
  // that changes the order.
  for (HWND window : std::vector<HWND>(tree_.zOrder())) {
    const WindowRecord* record = tree_.find(window);
    // A window may have gone since the copy was made. A minimized one is left alone and keeps its
    // saved rectangle.
    if (!record || record->placement == WindowRecord::Placement::Minimized) continue;
    if (record->placement == WindowRecord::Placement::Maximized) {
      maximize(window);
      continue;
    }
    // Copied before the window is asked for its limits, as the record may not outlive that call.
    RECT r = record->rect;
    MINMAXINFO info;
    fillMinMaxInfo(window, info);
    int deskW = size.width * PIXELS_PER_COLUMN, deskH = size.height * PIXELS_PER_ROW;
    int width = r.width(), height = r.height();
    // Each direction is judged alone, so a window that filled only the old width grows only in
    // width. The limits below then cut the size to the desktop.
    if (r.left <= 0 && width >= old.width * PIXELS_PER_COLUMN) width = info.ptMaxTrackSize.x;
    if (r.top <= 0 && height >= old.height * PIXELS_PER_ROW) height = info.ptMaxTrackSize.y;
    // The minimum wins over the other limits but is itself held to the desktop: with a minimum of
    // 400 on a desktop 320 wide, the width is 320.
    width = std::max(std::min({width, deskW, info.ptMaxTrackSize.x}),
                     std::min(info.ptMinTrackSize.x, deskW));
    height = std::max(std::min({height, deskH, info.ptMaxTrackSize.y}),
                      std::min(info.ptMinTrackSize.y, deskH));
    // Uses the new width, so the right edge fits too: at 500, a window 200 wide on a desktop of
    // 640 moves to 440.
    int x = std::clamp(r.left, 0, std::max(0, deskW - width));
    int y = std::clamp(r.top, 0, std::max(0, deskH - height));
    system_.MoveWindow(window, x, y, width, height, true);
  }
}

}  // namespace qwell::platform
