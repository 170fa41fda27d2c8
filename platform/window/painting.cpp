// SPDX-License-Identifier: MIT

#include <algorithm>
#include <utility>

#include "platform/charset/cp1252.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// Carries out the window system's painting, caret, scroll bar and icon calls. Drawing is handed to
// painter_, while what waits to be painted is kept as one rectangle and an erase flag in each
// window's record. InvalidateRect grows that rectangle, ScrollWindow shifts it, and BeginPaint
// takes it as the clip and empties it. UpdateWindow sends the WM_PAINT that leads a window
// procedure to BeginPaint. Caret and scroll bar changes are not drawn here but call markDirty.
HGDIOBJ WindowSystem::GetStockObject(int object) const {
  return Painter::stockObject(object);
}

HGDIOBJ WindowSystem::SelectObject(HDC dc, HGDIOBJ object) {
  return painter_.selectObject(dc, object);
}

// Frees nothing; the result only tells whether the handle is non-null.
bool WindowSystem::DeleteObject(HGDIOBJ object) {
  return bool(object);
}

HDC WindowSystem::GetDC(HWND window) {
  return painter_.open(window);
}

// The context is found by its own handle alone, so the window is not looked at. A second release
// of the same handle gives 0.
int WindowSystem::ReleaseDC(HWND, HDC dc) {
  return painter_.close(dc) ? 1 : 0;
}

HDC WindowSystem::BeginPaint(HWND window, PAINTSTRUCT& paint) {
  paint = PAINTSTRUCT{};
  WindowRecord* record = find(window);
  if (!record) return {};
  paint.hdc = GetDC(window);
  // The rectangle has to be copied and set as the clip before the record is cleared below, and the
  // clip has to be in place before the erase handler draws through the same context.
  paint.rcPaint = record->update;
  painter_.clipTo(paint.hdc, paint.rcPaint);
  bool erase = record->eraseUpdate;
  // Cleared before WM_ERASEBKGND is sent, so that anything the handler invalidates waits for the
  // next paint instead of being lost.
  record->update = {};
  record->eraseUpdate = false;
  // fErase is 1 when the handler returned 0, which tells the caller that the background is still
  // to be erased. The record is not used after this call, because the handler may have destroyed
  // the window.
  if (erase) paint.fErase = SendMessage(window, WM_ERASEBKGND, paint.hdc.value, 0) ? 0 : 1;
  return paint.hdc;
}

// The update rectangle was already emptied by BeginPaint, so what was invalidated during painting
// is still waiting after this.
void WindowSystem::EndPaint(HWND window, const PAINTSTRUCT& paint) {
  ReleaseDC(window, paint.hdc);
}

bool WindowSystem::InvalidateRect(HWND window, const RECT* rect, bool erase) {
  WindowRecord* record = find(window);
  if (!record) return false;
  RECT client;
  GetClientRect(window, client);
  RECT area = rect ? intersectRect(*rect, client) : client;
  // An area wholly outside the client area succeeds without touching the erase flag.
  if (area.empty()) return true;
  // One rectangle has to cover everything that waits, so {0, 0, 8, 16} joined with {72, 32, 80,
  // 48} becomes {0, 0, 80, 48}, including the space between them.
  record->update = unionRect(record->update, area);
  // Once asked for, erasing stays due even if later calls pass false, until the update is painted
  // or validated.
  record->eraseUpdate = record->eraseUpdate || erase;
  return true;
}

// The update is dropped only when rect covers all of it. With {0, 0, 80, 48} waiting, validating
// {0, 0, 80, 32} leaves it whole, and the result is still true.
bool WindowSystem::ValidateRect(HWND window, const RECT* rect) {
  WindowRecord* record = find(window);
  if (!record) return false;
  if (!rect || (rect->left <= record->update.left && rect->top <= record->update.top &&
                rect->right >= record->update.right && rect->bottom >= record->update.bottom)) {
    record->update = {};
    record->eraseUpdate = false;
  }
  return true;
}

bool WindowSystem::GetUpdateRect(HWND window, RECT& out) const {
  const WindowRecord* record = find(window);
  if (!record) return false;
  out = record->update;
  return !out.empty();
}

void WindowSystem::UpdateWindow(HWND window) {
  const WindowRecord* record = find(window);
  if (!record) return;
  if (!record->update.empty() && IsWindowVisible(window)) SendMessage(window, WM_PAINT, 0, 0);
  // The window is looked up again because its WM_PAINT handler may have destroyed it. A handler
  // that did not call BeginPaint leaves its update behind, and that is dropped here.
  if (find(window) && !find(window)->update.empty()) ValidateRect(window, nullptr);
  for (HWND child : childWindows(window)) UpdateWindow(child);
}

COLORREF WindowSystem::SetTextColor(HDC dc, COLORREF color) {
  return painter_.setTextColor(dc, color);
}

COLORREF WindowSystem::SetBkColor(HDC dc, COLORREF color) {
  return painter_.setBkColor(dc, color);
}

bool WindowSystem::TextOut(HDC dc, int x, int y, std::string_view text) {
  return painter_.textOut(dc, x, y, text);
}

bool WindowSystem::DrawCells(HDC dc, int x, int y, const CellGrid& cells) {
  return painter_.drawCells(dc, x, y, cells);
}

// The figures are the same for every context, whatever font is selected, and ascent and descent
// add up to the cell height.
bool WindowSystem::GetTextMetrics(HDC, TEXTMETRIC& out) const {
  out = TEXTMETRIC{};
  out.tmHeight = CELL_HEIGHT;
  out.tmAscent = FONT_ASCENT;
  out.tmDescent = CELL_HEIGHT - FONT_ASCENT;
  out.tmExternalLeading = 0;
  out.tmAveCharWidth = CELL_WIDTH;
  out.tmMaxCharWidth = CELL_WIDTH;
  return true;
}

int WindowSystem::FillRect(HDC dc, const RECT& rect, HBRUSH brush) {
  return painter_.fillRect(dc, rect, brush);
}

bool WindowSystem::ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT*) {
  WindowRecord* record = find(window);
  if (!record) return false;
  RECT client;
  GetClientRect(window, client);
  RECT area = scroll ? intersectRect(*scroll, client) : client;
  if (area.empty()) return true;
  // Whole cells are moved, and the division drops any remainder: with cells 8 wide, a dx of -16
  // gives -2, so column 0 takes what stood in column 2.
  int cx = dx / CELL_WIDTH, cy = dy / CELL_HEIGHT;
  int left = area.left / CELL_WIDTH, top = area.top / CELL_HEIGHT;
  int right = cellCeil(area.right, CELL_WIDTH), bottom = cellCeil(area.bottom, CELL_HEIGHT);
  CellGrid& surface = record->surface;
  // The copy is needed because source and target overlap. Scrolling down in place would write row
  // 0 into row 1 and then copy that same row on into row 2.
  CellGrid before = surface;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      int fromX = x - cx, fromY = y - cy;
      // Cells whose source lies outside the area keep their old contents until the exposed strips
      // are repainted.
      if (fromX >= left && fromX < right && fromY >= top && fromY < bottom &&
          surface.contains(x, y))
        surface.at(x, y) = before.at(fromX, fromY);
    }
  // The caret moves with the contents it stands on, also out of view and
  // back when the whole client area scrolls.
  POINT caret = caret_.position();
  if (caret_.window() == window && (!scroll || area.contains(caret.x, caret.y)))
    caret_.moveTo({caret.x + dx, caret.y + dy});
  // What was waiting to be painted moves with the contents; what scrolled
  // into view is to be painted.
  if (!record->update.empty()) {
    RECT& u = record->update;
    u = intersectRect({u.left + dx, u.top + dy, u.right + dx, u.bottom + dy}, area);
  }
  markDirty();
  // The strips are invalidated only after the waiting update has been shifted, or they would be
  // shifted with it. With an area 384 high and a dy of -16, the strip runs from 368 to 384.
  RECT exposedX{}, exposedY{};
  if (dx > 0) exposedX = {area.left, area.top, area.left + dx, area.bottom};
  if (dx < 0) exposedX = {area.right + dx, area.top, area.right, area.bottom};
  if (dy > 0) exposedY = {area.left, area.top, area.right, area.top + dy};
  if (dy < 0) exposedY = {area.left, area.bottom + dy, area.right, area.bottom};
  if (!exposedX.empty()) InvalidateRect(window, &exposedX, true);
  if (!exposedY.empty()) InvalidateRect(window, &exposedY, true);
  return true;
}

bool WindowSystem::CreateCaret(HWND window, HBITMAP, int, int) {
  if (!IsWindow(window)) return false;
  caret_.create(window);
  markDirty();
  return true;
}

bool WindowSystem::DestroyCaret() {
  caret_.destroy();
  markDirty();
  return true;
}

bool WindowSystem::SetCaretPos(int x, int y) {
  if (!caret_.window()) return false;
  caret_.moveTo({x, y});
  markDirty();
  return true;
}

// The position is written even when no window has the caret; the result tells whether one has.
bool WindowSystem::GetCaretPos(POINT& out) const {
  out = caret_.position();
  return bool(caret_.window());
}

// A null window stands for whichever window has the caret, while naming a different window fails.
bool WindowSystem::ShowCaret(HWND window) {
  if (!caret_.window() || (window && window != caret_.window())) return false;
  caret_.show();
  markDirty();
  return true;
}

bool WindowSystem::HideCaret(HWND window) {
  if (!caret_.window() || (window && window != caret_.window())) return false;
  caret_.hide();
  markDirty();
  return true;
}

int WindowSystem::SetScrollPos(HWND window, int bar, int pos, bool) {
  WindowRecord* record = find(window);
  if (!record) return 0;
  ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  int old = state.pos;
  // std::clamp needs its bounds in order, so a range given backwards is sorted first. In a range
  // of 0 to 10, a pos of 15 becomes 10.
  state.pos = std::clamp(pos, std::min(state.min, state.max), std::max(state.min, state.max));
  markDirty();
  return old;
}

int WindowSystem::GetScrollPos(HWND window, int bar) const {
  const WindowRecord* record = find(window);
  if (!record) return 0;
  return bar == SB_VERT ? record->vertical.pos : record->horizontal.pos;
}

void WindowSystem::SetScrollRange(HWND window, int bar, int min, int max, bool) {
  WindowRecord* record = find(window);
  if (!record) return;
  ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  state.min = min;
  state.max = max;
  // The old position may lie outside the new range: 50 becomes 20 when the range shrinks to 0 to
  // 20.
  state.pos = std::clamp(state.pos, std::min(min, max), std::max(min, max));
  markDirty();
}

void WindowSystem::GetScrollRange(HWND window, int bar, int& min, int& max) const {
  const WindowRecord* record = find(window);
  // Set before the window is checked, so callers get 0 and 0 for an unknown window.
  min = max = 0;
  if (!record) return;
  const ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  min = state.min;
  max = state.max;
}

HICON WindowSystem::LoadIcon(HINSTANCE, std::string_view name) {
  const BinaryResource* icon = resources_ ? resources_->findIcon(name) : nullptr;
  if (!icon) return {};
  // A handle is the icon's index plus one, and loading the same resource again gives the same
  // handle. Only the pointer is stored, so the resource has to outlive icons_.
  for (std::size_t i = 0; i < icons_.size(); ++i)
    if (icons_[i] == icon) return HICON{std::uint16_t(i + 1)};
  icons_.push_back(icon);
  return HICON{std::uint16_t(icons_.size())};
}

HICON WindowSystem::LoadIcon(HINSTANCE, int id) {
  return id == IDI_APPLICATION ? HICON{std::uint16_t(IDI_APPLICATION)} : HICON{};
}

const BinaryResource* WindowSystem::iconResource(HICON icon) const {
  if (icon.value == 0 || icon.value > icons_.size()) return nullptr;
  return icons_[icon.value - 1];
}

HCURSOR WindowSystem::LoadCursor(HINSTANCE, int id) {
  return id == IDC_ARROW ? HCURSOR{std::uint16_t(IDC_ARROW)} : HCURSOR{};
}

void WindowSystem::MessageBeep(UINT) {
  backend_.beep();
}

}  // namespace qwell::platform
