#pragma once
// SPDX-License-Identifier: MIT
// Where top-level windows are put: the default place and size, minimizing
// (to an icon at the desktop's bottom left), maximizing and restoring, the
// system menu items each placement allows, and keeping windows on the
// desktop when it changes size.

#include "platform/backend.h"
#include "platform/cell_grid.h"
#include "platform/window/desktop_view.h"
#include "platform/window/theme.h"
#include "platform/window/win_types.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_records.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class WindowSystem;

class WindowPlacement {
 public:
  using Placement = WindowRecord::Placement;

  WindowPlacement(WindowSystem& system, WindowTree& tree, Backend& backend, const Size& desktop,
                  const WindowGeometry& geometry, const Theme& theme, DesktopView& view);

  bool is(HWND window, Placement placement) const;
  // The tracking sizes and the maximized place, as the window answers
  // WM_GETMINMAXINFO.
  void fillMinMaxInfo(HWND window, MINMAXINFO& info);
  // Where a new window goes, asked for in pixels or as CW_USEDEFAULT.
  void placeNew(WindowRecord& record, int x, int y, int width, int height);
  // A window made with CW_USEDEFAULT for its place or its size.
  void placeDefault(WindowRecord& record, bool defaultPosition, bool defaultSize);
  // Applies a show command's minimizing, maximizing or restoring; false
  // when the command is none of these.
  bool change(HWND window, int command);
  void maximize(HWND window);
  void drawIcon(CellGrid& grid, const WindowRecord& record);
  void updateSystemMenu(HWND window);
  // After the desktop was `old` in size.
  void fitToDesktop(Size old);

 private:
  WindowSystem& system_;
  WindowTree& tree_;
  Backend& backend_;
  const Size& desktop_;
  const WindowGeometry& geometry_;
  const Theme& theme_;
  DesktopView& view_;
};

}  // namespace qwell::platform
