// SPDX-License-Identifier: MIT

#include <algorithm>
#include <utility>

#include "platform/charset/cp1252.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// Gives programs the drawing, caret, scroll bar and icon calls of the window system. Drawing goes
// on to the painter: a context from GetDC is passed to the drawing calls and given back with
// ReleaseDC or EndPaint. Caret and scroll bar state is kept outside the surfaces, so calls that
// change it mark the desktop dirty themselves.
HGDIOBJ WindowSystem::GetStockObject(int object) const {
  return Painter::stockObject(object);
}

HGDIOBJ WindowSystem::SelectObject(HDC dc, HGDIOBJ object) {
  return painter_.selectObject(dc, object);
}

// Nothing is freed, since the objects are plain numbers; the result only tells whether the handle
// was non-empty.
bool WindowSystem::DeleteObject(HGDIOBJ object) {
  return bool(object);
}

HDC WindowSystem::GetDC(HWND window) {
  return painter_.open(window);
}

// The context alone identifies what to close; a second release of it returns 0.
int WindowSystem::ReleaseDC(HWND, HDC dc) {
  return painter_.close(dc) ? 1 : 0;
}

void WindowSystem::EndPaint(HWND window, const PAINTSTRUCT& paint) {
  ReleaseDC(window, paint.hdc);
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

// The answer is the same for each context, as a character takes one cell; ascent and descent add
// up to the cell height.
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

// The bitmap and size are ignored. A window that does not exist leaves the present caret as it
// was.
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

// The position is written even when there is no caret, so the result must be checked.
bool WindowSystem::GetCaretPos(POINT& out) const {
  out = caret_.position();
  return bool(caret_.window());
}

bool WindowSystem::ShowCaret(HWND window) {
  // An empty window stands for whichever one owns the caret; naming another window is refused.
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
  // The ends are sorted first because std::clamp needs them in order: with a range of 10 to 0,
  // position 15 is stored as 10.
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
  // The old position may lie outside the new range: 80 becomes 50 when the range shrinks to 0 to
  // 50.
  state.pos = std::clamp(state.pos, std::min(min, max), std::max(min, max));
  markDirty();
}

void WindowSystem::GetScrollRange(HWND window, int bar, int& min, int& max) const {
  const WindowRecord* record = find(window);
  // Set before the lookup result is tested, so the caller gets 0 and 0 for a missing window.
  min = max = 0;
  if (!record) return;
  const ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  min = state.min;
  max = state.max;
}

HICON WindowSystem::LoadIcon(HINSTANCE, std::string_view name) {
  const BinaryResource* icon = resources_ ? resources_->findIcon(name) : nullptr;
  if (!icon) return {};
  // A handle is the icon's place in icons_ plus one, so loading the same resource again gives the
  // same handle, and 0 stays free for none.
  for (std::size_t i = 0; i < icons_.size(); ++i)
    if (icons_[i] == icon) return HICON{std::uint16_t(i + 1)};
  icons_.push_back(icon);
  return HICON{std::uint16_t(icons_.size())};
}

HICON WindowSystem::LoadIcon(HINSTANCE, int id) {
  // The stock icon's handle is its own id, not a place in icons_.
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
