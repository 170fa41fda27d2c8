// SPDX-License-Identifier: MIT

#include "platform/window/desktop_view.h"

#include <algorithm>

#include "platform/window/cell_drawing.h"
#include "platform/window/win_constants.h"

namespace qwell::platform {

// Draws the parts of a window around its client area, and keeps the list of overlays that go on
// top. The drawing methods take their positions from a `WindowLayout` in desktop cells and clip
// through a `CellPainter`, so they only read the window's record. What a modal loop has
// highlighted or is dragging is held here and replaces the window's normal look while it lasts.
// The static thumb calculation and the title spans give positions in cells, the spans with their
// end column excluded.
int DesktopView::thumbCell(const ScrollBarState& state, int length, int pos) {
  // This also keeps an empty range from reaching the division below.
  if (length <= 1 || state.max <= state.min) return 0;
  int clamped = std::clamp(pos, state.min, state.max);
  // Adding half the range rounds to the nearest cell: with range 0 to 100 and 11 cells, position
  // 24 gives cell 2 and 26 gives cell 3. The minimum lands on the first cell and the maximum on
  // the last.
  return int((long(clamped - state.min) * (length - 1) + (state.max - state.min) / 2) /
             (state.max - state.min));
}

std::vector<std::pair<int, int>> DesktopView::menuTitleSpans(HMENU bar,
                                                             const WindowLayout& layout) const {
  std::vector<std::pair<int, int>> spans;
  const MenuRecord* menu = menuRecord(bar);
  if (!menu || layout.menuRow < 0) return spans;
  int x = layout.window.left + (layout.frame ? 1 : 0);
  for (const MenuItem& item : menu->items) {
    // The width is that of the shown text plus a blank on each side. In a framed window at column
    // 0, "&File" spans [1, 7) and "&Now" after it [7, 12).
    int width = int(parseMenuLabel(item.text).text.size()) + 2;
    spans.emplace_back(x, x + width);
    x += width;
  }
  return spans;
}

void DesktopView::drawFrame(CellGrid& grid, const WindowRecord& record, const WindowLayout& layout,
                            const RECT& clip, bool inFront) const {
  CellPainter painter(grid, clip);
  // Children never look active, nor does any window while a message box is up.
  bool active = inFront && !(record.style & WS_CHILD) && messageBoxes_ == 0;
  if (layout.frame) {
    Style frame = theme_.style(active ? Role::FrameActive : Role::FrameInactive);
    // The double line needs both an active window and one of these styles; otherwise the border is
    // single.
    painter.box(layout.window,
                active && (record.style & (WS_THICKFRAME | WS_DLGFRAME | DS_MODALFRAME)), frame);
  }
  if (layout.captionRow >= 0) {
    int left = layout.window.left + (layout.frame ? 1 : 0);
    int right = layout.window.right - (layout.frame ? 1 : 0);
    Style caption = theme_.style(active ? Role::CaptionActive : Role::CaptionInactive);
    // The bar is filled first, and the boxes and title are written over it.
    painter.fill({left, layout.captionRow, right, layout.captionRow + 1}, U' ', caption);
    int textLeft = left, textRight = right;
    if (record.style & WS_SYSMENU) {
      bool open = menuHighlight_.window == record.handle && menuHighlight_.title == 0;
      Style box = open ? theme_.style(Role::MenuHighlight) : caption;
      painter.put(left, layout.captionRow, U'[', box);
      painter.put(left + 1, layout.captionRow, U'■', box);
      painter.put(left + 2, layout.captionRow, U']', box);
      // The close box comes with the system menu style and keeps the caption's colours even while
      // the system menu is open.
      painter.put(right - 3, layout.captionRow, U'[', caption);
      painter.put(right - 2, layout.captionRow, U'×', caption);
      painter.put(right - 1, layout.captionRow, U']', caption);
      // Three cells of box and one blank are taken from each side.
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
    // In a narrow window the boxes can use up all the room, which then counts as zero and leaves
    // no title.
    int room = std::max(0, textRight - textLeft);
    int length = std::min(int(record.title.size()), room);
    // A title of 5 in a room of 20 starts 7 cells in; a longer one is cut at the room.
    painter.text(textLeft + (room - length) / 2, layout.captionRow, record.title, caption, length);
  }
}

void DesktopView::drawMenuBar(CellGrid& grid, const WindowRecord& record,
                              const WindowLayout& layout, const RECT& clip) const {
  if (layout.menuRow < 0) return;
  CellPainter painter(grid, clip);
  int left = layout.window.left + (layout.frame ? 1 : 0);
  int right = layout.window.right - (layout.frame ? 1 : 0);
  Style bar = theme_.style(Role::MenuBar);
  // The fill covers the row even where no title stands, or when the window's menu is not found.
  painter.fill({left, layout.menuRow, right, layout.menuRow + 1}, U' ', bar);
  const MenuRecord* menu = menuRecord(record.menu);
  if (!menu) return;
  auto spans = menuTitleSpans(record.menu, layout);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // Spans and items come from the same menu, one span for each item in order, so one index
    // serves both.
    const MenuItem& item = menu->items[i];
    MenuLabel label = parseMenuLabel(item.text);
    // Title 0 is the system menu box, so the bar's titles count from 1.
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
      // The marked letter is written a second time, over the plain one, with the underline added.
      painter.text(spans[i].first + 1 + label.underline, layout.menuRow,
                   label.text.substr(std::size_t(label.underline), 1), underlined);
    }
  }
}

void DesktopView::drawScrollBars(CellGrid& grid, const WindowRecord& record,
                                 const WindowLayout& layout, const RECT& clip) const {
  CellPainter painter(grid, clip);
  Style track = theme_.style(Role::ScrollTrack);
  Style button = theme_.style(Role::ScrollButton);
  auto thumbPos = [&](int bar, const ScrollBarState& state) {
    // During a drag the thumb follows the drag position, while the window's own scroll position
    // stays unchanged.
    return thumbDrag_.window == record.handle && thumbDrag_.bar == bar ? thumbDrag_.pos : state.pos;
  };
  if (layout.vbarColumn >= 0) {
    int x = layout.vbarColumn, top = layout.client.top, bottom = layout.client.bottom;
    painter.fill({x, top, x + 1, bottom}, U'░', track);
    if (bottom - top >= 2) {
      painter.put(x, top, U'▲', button);
      painter.put(x, bottom - 1, U'▼', button);
      // The arrows take one cell at each end: a bar 10 cells long leaves a track of 8, and one of
      // 2 has no thumb.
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
  // The corner where both bars meet belongs to neither, so it is blanked.
  if (layout.vbarColumn >= 0 && layout.hbarRow >= 0)
    painter.put(layout.vbarColumn, layout.hbarRow, U' ', track);
}

int DesktopView::addOverlay(Overlay overlay) {
  // Ids only count up, so an old id does not come to mean a newer overlay.
  int id = nextOverlay_++;
  overlays_.emplace_back(id, std::move(overlay));
  markDirty();
  return id;
}

void DesktopView::removeOverlay(int id) {
  std::erase_if(overlays_, [&](const auto& entry) { return entry.first == id; });
  markDirty();
}

void DesktopView::drawOverlays(CellGrid& grid) {
  // Later overlays cover earlier ones. An overlay must not add or remove overlays while it draws,
  // as that would change the list being walked.
  for (auto& [id, overlay] : overlays_) overlay(grid);
}

}  // namespace qwell::platform
