// SPDX-License-Identifier: MIT

#include "platform/window/painter.h"

#include <utility>

#include "platform/charset/cp1252.h"
#include "platform/window/cells.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {

namespace {

// Draws into windows through numbered contexts. A call looks up its context in contexts_, then the
// window's record in the tree, turns pixels into cells and writes them to that record's surface;
// drawn_ then reports the change. Contexts hold a window handle, not a record, so drawing fails
// cleanly once the window is gone. Stock objects are numbered from 0x100, which keeps them apart
// from the small colour brushes that fillRect also takes.
constexpr std::uint16_t STOCK_BASE = 0x100;

// A cell counts as inside when any pixel of it overlaps the clip, so cells cut by the edge are
// drawn whole. With cells 8 pixels wide and a clip from 12 to 16, column 1 (8 to 16) is drawn and
// column 2 is not.
bool insideClip(const DeviceContext& context, int column, int row, int cellWidth, int cellHeight) {
  if (!context.painting) return true;
  const RECT& clip = context.clip;
  int x = column * cellWidth, y = row * cellHeight;
  return x + cellWidth > clip.left && x < clip.right && y + cellHeight > clip.top &&
         y < clip.bottom;
}

}  // namespace

Painter::Painter(WindowTree& tree, const WindowGeometry& geometry, const Theme& theme,
                 std::function<void()> drawn, Send send)
    : tree_(tree),
      geometry_(geometry),
      theme_(theme),
      drawn_(std::move(drawn)),
      send_(std::move(send)) {}

// The offset also keeps object 0 from looking like an empty handle: it becomes 0x100.
HGDIOBJ Painter::stockObject(int object) {
  if (object < 0 || object > SYSTEM_FIXED_FONT) return {};
  return HGDIOBJ{std::uint16_t(STOCK_BASE + object)};
}

HGDIOBJ Painter::selectObject(HDC dc, HGDIOBJ object) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return {};
  HGDIOBJ old = it->second.font;
  it->second.font = object;
  return old;
}

HDC Painter::open(HWND window) {
  if (!tree_.find(window)) return {};
  // The 16-bit counter wraps, so the search skips 0, which means no context, and numbers still
  // open.
  std::uint16_t value = nextContext_;
  while (value == 0 || contexts_.count(value)) ++value;
  nextContext_ = std::uint16_t(value + 1);
  DeviceContext& context = contexts_[value];
  context.window = window;
  context.font = stockObject(SYSTEM_FONT);
  return HDC{value};
}

bool Painter::close(HDC dc) {
  return contexts_.erase(dc.value) != 0;
}

void Painter::clipTo(HDC dc, const RECT& clip) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return;
  // insideClip ignores the rectangle unless this flag is set.
  it->second.painting = true;
  it->second.clip = clip;
}

void Painter::forget(HWND window) {
  std::erase_if(contexts_, [&](const auto& entry) { return entry.second.window == window; });
}

// Returns the colour it replaces, so the caller can put it back; 0 for an unknown context is also
// the value of black.
COLORREF Painter::setTextColor(HDC dc, COLORREF color) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return 0;
  return std::exchange(it->second.textColor, color);
}

COLORREF Painter::setBkColor(HDC dc, COLORREF color) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return 0;
  return std::exchange(it->second.backColor, color);
}

bool Painter::textOut(HDC dc, int x, int y, std::string_view text) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return false;
  WindowRecord* record = tree_.find(it->second.window);
  if (!record) return false;
  int column = cellFloor(x, PIXELS_PER_COLUMN), row = cellFloor(y, PIXELS_PER_ROW);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A clipped character still uses up its column, so the rest of the text stays in place.
    if (!insideClip(it->second, column + int(i), row, PIXELS_PER_COLUMN, PIXELS_PER_ROW)) continue;
    char32_t glyph = displayGlyph(std::uint8_t(text[i]));
    record->surface.put(column + int(i), row,
                        theme_.textCell(glyph, it->second.textColor, it->second.backColor));
  }
  drawn_();
  return true;
}

bool Painter::drawCells(HDC dc, int x, int y, const CellGrid& cells) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end()) return false;
  WindowRecord* record = tree_.find(it->second.window);
  if (!record) return false;
  int column = cellFloor(x, PIXELS_PER_COLUMN), row = cellFloor(y, PIXELS_PER_ROW);
  for (int cy = 0; cy < cells.height(); ++cy) {
    for (int cx = 0; cx < cells.width(); ++cx) {
      if (!insideClip(it->second, column + cx, row + cy, PIXELS_PER_COLUMN, PIXELS_PER_ROW))
        continue;
      Cell cell = cells.at(cx, cy);
      // Cells come with any code point, so one that may not be shown is replaced here, keeping the
      // grid's width.
      if (!isSafeToShow(cell.ch)) cell.ch = U'\uFFFD';
      record->surface.put(column + cx, row + cy, cell);
    }
  }
  drawn_();
  return true;
}

int Painter::fillRect(HDC dc, const RECT& rect, HBRUSH brush) {
  auto it = contexts_.find(dc.value);
  if (it == contexts_.end() || !brush) return 0;
  WindowRecord* record = tree_.find(it->second.window);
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
    // Below 0x100 a brush is a colour index plus one, so 6 means index 5 and 0 stays free for no
    // brush.
    color = theme_.brushColor(brush.value - 1);
  }
  Cell fill = theme_.fillCell(color);
  // Edges round outward, so a partly covered cell is filled whole: with 8-pixel columns, 4 to 20
  // fills columns 0 to 2.
  for (int y = cellFloor(rect.top, PIXELS_PER_ROW); y < cellCeil(rect.bottom, PIXELS_PER_ROW); ++y)
    for (int x = cellFloor(rect.left, PIXELS_PER_COLUMN);
         x < cellCeil(rect.right, PIXELS_PER_COLUMN); ++x)
      if (insideClip(it->second, x, y, PIXELS_PER_COLUMN, PIXELS_PER_ROW))
        record->surface.put(x, y, fill);
  drawn_();
  return 1;
}

}  // namespace qwell::platform
