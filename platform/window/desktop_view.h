#pragma once
// SPDX-License-Identifier: MIT
// What the desktop shows of windows besides their client areas: frames,
// captions, menu bars and scroll bars; the overlays that the layer's modal
// loops draw on top; and what those loops show selected. It also keeps
// whether the desktop must be drawn again.

#include <functional>
#include <utility>
#include <vector>

#include "platform/cell_grid.h"
#include "platform/window/menu_table.h"
#include "platform/window/theme.h"
#include "platform/window/win_types.h"
#include "platform/window/window_records.h"

namespace qwell::platform {

class DesktopView {
 public:
  using Overlay = std::function<void(CellGrid&)>;
  // The menu title a menu loop shows selected: 0 is the system menu box,
  // 1 the first title.
  struct MenuHighlight {
    HWND window;
    int title = -1;
  };
  // A scroll bar thumb being dragged, shown where it is dragged to.
  struct ThumbDrag {
    HWND window;
    int bar = -1;
    int pos = 0;
  };

  DesktopView(const Theme& theme, const MenuTable& menus) : theme_(theme), menus_(menus) {}

  void markDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  void markDrawn() { dirty_ = false; }

  // Overlays draw after the windows, in the order added.
  int addOverlay(Overlay overlay);
  void removeOverlay(int id);
  bool hasOverlays() const { return !overlays_.empty(); }
  void drawOverlays(CellGrid& grid);

  void highlightMenu(MenuHighlight highlight) { menuHighlight_ = highlight; }
  const MenuHighlight& menuHighlight() const { return menuHighlight_; }
  void dragThumb(ThumbDrag drag) { thumbDrag_ = drag; }
  const ThumbDrag& thumbDrag() const { return thumbDrag_; }
  // While a message box is up, every window shows inactive.
  void messageBoxOpened() { ++messageBoxes_; }
  void messageBoxClosed() { --messageBoxes_; }
  bool messageBoxShowing() const { return messageBoxes_ > 0; }

  // The parts of a window, clipped to `clip` (desktop cells); `inFront`
  // says that the window's top-level window is the active one.
  void drawFrame(CellGrid& grid, const WindowRecord& record, const WindowLayout& layout,
                 const RECT& clip, bool inFront) const;
  void drawMenuBar(CellGrid& grid, const WindowRecord& record, const WindowLayout& layout,
                   const RECT& clip) const;
  void drawScrollBars(CellGrid& grid, const WindowRecord& record, const WindowLayout& layout,
                      const RECT& clip) const;
  // The menu bar's titles as column spans [first, last) on the desktop.
  std::vector<std::pair<int, int>> menuTitleSpans(HMENU bar, const WindowLayout& layout) const;
  // Where a scroll bar's thumb sits on a track of `length` cells.
  static int thumbCell(const ScrollBarState& state, int length, int pos);

 private:
  const MenuRecord* menuRecord(HMENU menu) const { return menus_.find(menu); }

  const Theme& theme_;
  const MenuTable& menus_;
  bool dirty_ = true;
  std::vector<std::pair<int, Overlay>> overlays_;
  int nextOverlay_ = 1;
  MenuHighlight menuHighlight_;
  ThumbDrag thumbDrag_;
  int messageBoxes_ = 0;
};

}  // namespace qwell::platform
