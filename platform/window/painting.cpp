// SPDX-License-Identifier: MIT

#include <algorithm>
#include <utility>

#include "platform/charset/cp1252.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

constexpr std::uint16_t STOCK_BASE = 0x100;

bool insideClip(const DeviceContext& context, int column, int row, int cellWidth, int cellHeight) {
  if (!context.painting) return true;
  const RECT& clip = context.clip;
  int x = column * cellWidth, y = row * cellHeight;
  return x + cellWidth > clip.left && x < clip.right && y + cellHeight > clip.top &&
         y < clip.bottom;
}

}  // namespace

HGDIOBJ WindowSystem::GetStockObject(int object) const {
  if (object < 0 || object > SYSTEM_FIXED_FONT) return {};
  return HGDIOBJ{std::uint16_t(STOCK_BASE + object)};
}

HGDIOBJ WindowSystem::SelectObject(HDC dc, HGDIOBJ object) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return {};
  HGDIOBJ old = it->second.font;
  it->second.font = object;
  return old;
}

bool WindowSystem::DeleteObject(HGDIOBJ object) {
  return bool(object);
}

HDC WindowSystem::GetDC(HWND window) {
  if (!IsWindow(window)) return {};
  std::uint16_t value = nextContext_;
  while (value == 0 || contexts_.count(value)) ++value;
  nextContext_ = std::uint16_t(value + 1);
  DeviceContext& context = contexts_[value];
  context.window = window;
  context.font = GetStockObject(SYSTEM_FONT);
  return HDC{value};
}

int WindowSystem::ReleaseDC(HWND, HDC dc) {
  return contexts_.erase(dc.value) ? 1 : 0;
}

HDC WindowSystem::BeginPaint(HWND window, PAINTSTRUCT& paint) {
  paint = PAINTSTRUCT{};
  WindowRecord* record = find(window);
  if (!record) return {};
  paint.hdc = GetDC(window);
  paint.rcPaint = record->update;
  contexts_[paint.hdc.value].painting = true;
  contexts_[paint.hdc.value].clip = paint.rcPaint;
  bool erase = record->eraseUpdate;
  record->update = {};
  record->eraseUpdate = false;
  if (erase) paint.fErase = SendMessage(window, WM_ERASEBKGND, paint.hdc.value, 0) ? 0 : 1;
  return paint.hdc;
}

void WindowSystem::EndPaint(HWND window, const PAINTSTRUCT& paint) {
  ReleaseDC(window, paint.hdc);
}

bool WindowSystem::InvalidateRect(HWND window, const RECT* rect, bool erase) {
  WindowRecord* record = find(window);
  if (!record) return false;
  RECT client;
  GetClientRect(window, client);
  RECT area = rect ? intersectRect(*rect, client) : client;
  if (area.empty()) return true;
  record->update = unionRect(record->update, area);
  record->eraseUpdate = record->eraseUpdate || erase;
  return true;
}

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
  if (find(window) && !find(window)->update.empty()) ValidateRect(window, nullptr);
  for (HWND child : childWindows(window)) UpdateWindow(child);
}

COLORREF WindowSystem::SetTextColor(HDC dc, COLORREF color) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return 0;
  return std::exchange(it->second.textColor, color);
}

COLORREF WindowSystem::SetBkColor(HDC dc, COLORREF color) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return 0;
  return std::exchange(it->second.backColor, color);
}

bool WindowSystem::TextOut(HDC dc, int x, int y, std::string_view text) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return false;
  WindowRecord* record = find(it->second.window);
  if (!record) return false;
  int column = cellFloor(x, CELL_WIDTH), row = cellFloor(y, CELL_HEIGHT);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!insideClip(it->second, column + int(i), row, CELL_WIDTH, CELL_HEIGHT)) continue;
    char32_t glyph = displayGlyph(std::uint8_t(text[i]));
    record->surface.put(column + int(i), row,
                        theme_.textCell(glyph, it->second.textColor, it->second.backColor));
  }
  markDirty();
  return true;
}

bool WindowSystem::DrawCells(HDC dc, int x, int y, const CellGrid& cells) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return false;
  WindowRecord* record = find(it->second.window);
  if (!record) return false;
  int column = cellFloor(x, CELL_WIDTH), row = cellFloor(y, CELL_HEIGHT);
  for (int cy = 0; cy < cells.height(); ++cy) {
    for (int cx = 0; cx < cells.width(); ++cx) {
      if (!insideClip(it->second, column + cx, row + cy, CELL_WIDTH, CELL_HEIGHT)) continue;
      Cell cell = cells.at(cx, cy);
      if (!isSafeToShow(cell.ch)) cell.ch = U'\uFFFD';
      record->surface.put(column + cx, row + cy, cell);
    }
  }
  markDirty();
  return true;
}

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
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end() || !brush) return 0;
  WindowRecord* record = find(it->second.window);
  if (!record) return 0;
  Color color;
  if (brush.value >= STOCK_BASE) {
    switch (brush.value - STOCK_BASE) {
      case WHITE_BRUSH:
        color = Color::White;
        break;
      case LTGRAY_BRUSH:
        color = Color::LightGray;
        break;
      case GRAY_BRUSH:
      case DKGRAY_BRUSH:
        color = Color::DarkGray;
        break;
      case BLACK_BRUSH:
        color = Color::Black;
        break;
      default:
        return 1;  // the null brush paints nothing
    }
  } else {
    color = theme_.brushColor(brush.value - 1);
  }
  Cell fill = theme_.fillCell(color);
  for (int y = cellFloor(rect.top, CELL_HEIGHT); y < cellCeil(rect.bottom, CELL_HEIGHT); ++y)
    for (int x = cellFloor(rect.left, CELL_WIDTH); x < cellCeil(rect.right, CELL_WIDTH); ++x)
      if (insideClip(it->second, x, y, CELL_WIDTH, CELL_HEIGHT)) record->surface.put(x, y, fill);
  markDirty();
  return 1;
}

bool WindowSystem::ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT*) {
  WindowRecord* record = find(window);
  if (!record) return false;
  RECT client;
  GetClientRect(window, client);
  RECT area = scroll ? intersectRect(*scroll, client) : client;
  if (area.empty()) return true;
  int cx = dx / CELL_WIDTH, cy = dy / CELL_HEIGHT;
  int left = area.left / CELL_WIDTH, top = area.top / CELL_HEIGHT;
  int right = cellCeil(area.right, CELL_WIDTH), bottom = cellCeil(area.bottom, CELL_HEIGHT);
  CellGrid& surface = record->surface;
  CellGrid before = surface;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      int fromX = x - cx, fromY = y - cy;
      if (fromX >= left && fromX < right && fromY >= top && fromY < bottom &&
          surface.contains(x, y))
        surface.at(x, y) = before.at(fromX, fromY);
    }
  // The caret moves with the contents it stands on, also out of view and
  // back when the whole client area scrolls.
  if (caret_.window == window && (!scroll || area.contains(caret_.pos.x, caret_.pos.y)))
    caret_.pos = {caret_.pos.x + dx, caret_.pos.y + dy};
  // What was waiting to be painted moves with the contents; what scrolled
  // into view is to be painted.
  if (!record->update.empty()) {
    RECT& u = record->update;
    u = intersectRect({u.left + dx, u.top + dy, u.right + dx, u.bottom + dy}, area);
  }
  markDirty();
  RECT exposedX{}, exposedY{};
  if (dx > 0) exposedX = {area.left, area.top, area.left + dx, area.bottom};
  if (dx < 0) exposedX = {area.right + dx, area.top, area.right, area.bottom};
  if (dy > 0) exposedY = {area.left, area.top, area.right, area.top + dy};
  if (dy < 0) exposedY = {area.left, area.bottom + dy, area.right, area.bottom};
  if (!exposedX.empty()) InvalidateRect(window, &exposedX, true);
  if (!exposedY.empty()) InvalidateRect(window, &exposedY, true);
  return true;
}

bool WindowSystem::CreateCaret(HWND window, HBITMAP, int width, int height) {
  if (!IsWindow(window)) return false;
  caret_ = Caret{window, width, height, {}, 1};
  markDirty();
  return true;
}

bool WindowSystem::DestroyCaret() {
  caret_ = Caret{};
  markDirty();
  return true;
}

bool WindowSystem::SetCaretPos(int x, int y) {
  if (!caret_.window) return false;
  caret_.pos = {x, y};
  markDirty();
  return true;
}

bool WindowSystem::GetCaretPos(POINT& out) const {
  out = caret_.pos;
  return bool(caret_.window);
}

bool WindowSystem::ShowCaret(HWND window) {
  if (!caret_.window || (window && window != caret_.window)) return false;
  if (caret_.hideCount > 0) --caret_.hideCount;
  markDirty();
  return true;
}

bool WindowSystem::HideCaret(HWND window) {
  if (!caret_.window || (window && window != caret_.window)) return false;
  ++caret_.hideCount;
  markDirty();
  return true;
}

int WindowSystem::SetScrollPos(HWND window, int bar, int pos, bool) {
  WindowRecord* record = find(window);
  if (!record) return 0;
  ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  int old = state.pos;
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
  state.pos = std::clamp(state.pos, std::min(min, max), std::max(min, max));
  markDirty();
}

void WindowSystem::GetScrollRange(HWND window, int bar, int& min, int& max) const {
  const WindowRecord* record = find(window);
  min = max = 0;
  if (!record) return;
  const ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  min = state.min;
  max = state.max;
}

HICON WindowSystem::LoadIcon(HINSTANCE, std::string_view name) {
  const BinaryResource* icon = resources_ ? resources_->findIcon(name) : nullptr;
  if (!icon) return {};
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
