// SPDX-License-Identifier: MIT

#include <algorithm>
#include <utility>

#include "platform/window/cell_drawing.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// Composes the windows into one screen, hands it to the backend and only then clears the dirty
// flag. Input loops paint and present this way before each event, and a resize marks the desktop
// dirty again.
void WindowSystem::present() {
  compositor_.compose(screen_);
  backend_.present(screen_, compositor_.cursorState());
  view_.markDrawn();
}

void WindowSystem::runInputLoop(HWND owner, const std::function<bool(const RoutedInput&)>& handle) {
  router_.runLoop({owner, handle}, backend_, [this] {
    painter_.paintAll();
    present();
  });
  markDirty();
}

// The desktop follows the terminal.
void WindowSystem::handleResize(Size size) {
  if (size.width < 1 || size.height < 1) return;
  // Kept because the placement code needs the former size after desktop_ already holds the new
  // one.
  Size old = desktop_;
  desktop_ = size;
  screen_.resize(size);
  markDirty();
  placement_.fitToDesktop(old);
}

}  // namespace qwell::platform
