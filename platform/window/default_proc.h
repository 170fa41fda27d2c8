#pragma once
// SPDX-License-Identifier: MIT
// What a window does with the messages its own procedure leaves alone:
// closing, keeping its text, painting the background, and the menus,
// moving, sizing and scroll bars that the desktop gives every window.

#include "platform/window/desktop_view.h"
#include "platform/window/placement.h"
#include "platform/window/win_types.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class WindowSystem;

class DefaultProcedure {
 public:
  DefaultProcedure(WindowSystem& system, WindowTree& tree, WindowPlacement& placement,
                   DesktopView& view)
      : system_(system), tree_(tree), placement_(placement), view_(view) {}

  LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT systemCommand(HWND window, WPARAM command, LPARAM lParam);
  LRESULT pressOnFrame(HWND window, int hit, POINT cell);

  WindowSystem& system_;
  WindowTree& tree_;
  WindowPlacement& placement_;
  DesktopView& view_;
};

}  // namespace qwell::platform
