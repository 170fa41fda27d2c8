// SPDX-License-Identifier: MIT

#include <algorithm>
#include <utility>

#include "platform/window/cell_drawing.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

void WindowSystem::present() {
  compositor_.compose(screen_);
  backend_.present(screen_, compositor_.cursorState());
  view_.markDrawn();
}

void WindowSystem::runInputLoop(HWND owner, const std::function<bool(const RoutedInput&)>& handle) {
  const InputLoop loop{owner, handle};
  while (!closeRequested()) {
    painter_.paintAll();
    present();
    queue_.dropPastedFirst();  // no typing into menus
    auto event = queue_.takeInput(false);
    if (!event) {
      fetchInput(std::nullopt);
      continue;
    }
    if (!router_.route(*event, loop)) break;
  }
  markDirty();
}

// The desktop follows the terminal.
void WindowSystem::handleResize(Size size) {
  if (size.width < 1 || size.height < 1) return;
  Size old = desktop_;
  desktop_ = size;
  screen_.resize(size);
  markDirty();
  placement_.fitToDesktop(old);
}

}  // namespace qwell::platform
