#pragma once
// SPDX-License-Identifier: MIT
// The narrow interface between the window layer and a screen. The terminal
// backend is the only code that calls ncurses; the headless backend keeps the
// screen in memory for tests.

#include <chrono>
#include <optional>

#include "platform/cell_grid.h"
#include "platform/input_event.h"

namespace qwell::platform {

struct CursorState {
  bool visible = false;
  Point position{};
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual Size size() const = 0;
  // Shows the composed screen; sends only what changed since the last call.
  virtual void present(const CellGrid& screen, const CursorState& cursor) = 0;
  // The next input event. No timeout waits for ever; a zero timeout only polls.
  virtual std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds> timeout) = 0;
  virtual void beep() = 0;
};

}  // namespace qwell::platform
