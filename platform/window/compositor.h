#pragma once
// SPDX-License-Identifier: MIT
// Puts the desktop together: the windows back to front, each with its
// frame, bars and client surface and its children inside, icons for the
// minimized ones, the overlays on top, and where the terminal's cursor
// shows the caret.

#include "platform/backend.h"
#include "platform/cell_grid.h"
#include "platform/window/activation.h"
#include "platform/window/caret.h"
#include "platform/window/desktop_view.h"
#include "platform/window/placement.h"
#include "platform/window/theme.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class Compositor {
 public:
  struct Parts {
    const WindowTree& tree;
    const WindowGeometry& geometry;
    const Theme& theme;
    DesktopView& view;
    WindowPlacement& placement;
    const Activation& activation;
    const Caret& caret;
    const Size& desktop;
  };
  explicit Compositor(Parts parts) : parts_(parts) {}

  void compose(CellGrid& screen);
  // The caret as the terminal's cursor: hidden under overlays, under other
  // windows and outside its window's client area.
  CursorState cursorState() const;

 private:
  void drawWindow(CellGrid& grid, const WindowRecord& record, const RECT& clipCells);

  Parts parts_;
};

}  // namespace qwell::platform
