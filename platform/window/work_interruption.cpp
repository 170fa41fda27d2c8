// SPDX-License-Identifier: MIT

#include <iterator>

#include "platform/window/cells.h"
#include "platform/window/input_router.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

constexpr int EVENTS_PER_LOOK = 256;

bool isKey(const InputEvent& event, Key key, bool alt) {
  auto* pressed = std::get_if<KeyEvent>(&event);
  return pressed && pressed->key == key && pressed->alt == alt;
}

}  // namespace

WorkInterruption InputRouter::checkWorkInterruption(Backend& backend, HWND note) {
  if (closeRequested_) return WorkInterruption::Close;
  // A few hundred events a look: input that never pauses cannot hold the
  // work up.
  for (int taken = 0; taken < EVENTS_PER_LOOK; ++taken) {
    auto event = backend.waitEvent(std::chrono::milliseconds(0));
    if (!event) break;
    queue_.queueEvent(std::move(*event));
  }
  const auto& input = queue_.waitingInput();
  for (auto at = input.begin(); at != input.end(); ++at) {
    if (at->pasted) continue;
    const InputEvent& event = at->event;
    if (std::holds_alternative<CloseRequestEvent>(event) || isKey(event, Key::F4, true))
      return WorkInterruption::Close;
    // The input decoder has already made an Escape with a key right after
    // it into Alt with that key: an Escape here is one.
    if (isKey(event, Key::Escape, false)) {
      queue_.dropInput(at);
      return WorkInterruption::Stop;
    }
    auto* mouse = std::get_if<MouseEvent>(&event);
    if (!mouse || mouse->action != MouseAction::Press || mouse->button != MouseButton::Left)
      continue;
    POINT pixel{mouse->x * PIXELS_PER_COLUMN, mouse->y * PIXELS_PER_ROW};
    HWND window = system_.WindowFromPoint(pixel);
    if (!window) continue;
    if (note && tree_.topLevelOf(window) == note) {
      queue_.dropInput(at);
      return WorkInterruption::Stop;
    }
    if (system_.hitTest(window, pixel) == HTCLOSE) return WorkInterruption::Close;
  }
  return WorkInterruption::None;
}

}  // namespace qwell::platform
