#pragma once
// SPDX-License-Identifier: MIT
// Which top-level window is active (in front, its caption lit) and which
// window has the focus (takes the keys), and where they go when windows
// are hidden, disabled or closed.

#include "platform/window/desktop_view.h"
#include "platform/window/win_types.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class WindowSystem;

class Activation {
 public:
  Activation(WindowSystem& system, WindowTree& tree, DesktopView& view)
      : system_(system), tree_(tree), view_(view) {}

  HWND focus() const { return focus_; }
  HWND active() const { return active_; }
  // Each returns the window that had it.
  HWND activate(HWND window);
  HWND setFocus(HWND window);
  void activateNext(HWND closing);
  void dropFocusWithin(HWND window);
  void hidden(HWND window);
  void closing(HWND window);
  void forget(HWND window);

 private:
  WindowSystem& system_;
  WindowTree& tree_;
  DesktopView& view_;
  HWND focus_;
  HWND active_;
};

}  // namespace qwell::platform
