// SPDX-License-Identifier: MIT

#include <iterator>

#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

constexpr int EVENTS_PER_LOOK = 256;

bool isKey(const InputEvent& event, Key key, bool alt) {
  auto* pressed = std::get_if<KeyEvent>(&event);
  return pressed && pressed->key == key && pressed->alt == alt;
}

}  // namespace

WindowSystem::WorkInterruption WindowSystem::checkWorkInterruption(HWND note) {
  if (closeRequested_) return WorkInterruption::Close;
  // A few hundred events a look: input that never pauses cannot hold the
  // work up.
  for (int taken = 0; taken < EVENTS_PER_LOOK; ++taken) {
    auto event = backend_.waitEvent(std::chrono::milliseconds(0));
    if (!event) break;
    queue_.queueEvent(std::move(*event));
  }
  const auto& input = queue_.waitingInput();
  for (auto at = input.begin(); at != input.end(); ++at) {
    if (at->pasted) continue;
    const InputEvent& event = at->event;
    if (std::holds_alternative<CloseRequestEvent>(event) || isKey(event, Key::F4, true))
      return WorkInterruption::Close;
    if (isKey(event, Key::Escape, false)) {
      // An Escape with a key right after it is Alt with that key, as
      // terminals send it.
      auto next = std::next(at);
      auto* key =
          next != input.end() && !next->pasted ? std::get_if<KeyEvent>(&next->event) : nullptr;
      if (key && key->key != Key::Escape && !key->alt) {
        if (key->key == Key::F4) return WorkInterruption::Close;
        at = next;
        continue;
      }
      queue_.dropInput(at);
      return WorkInterruption::Stop;
    }
    auto* mouse = std::get_if<MouseEvent>(&event);
    if (!mouse || mouse->action != MouseAction::Press || mouse->button != MouseButton::Left)
      continue;
    POINT pixel{mouse->x * CELL_WIDTH, mouse->y * CELL_HEIGHT};
    HWND window = WindowFromPoint(pixel);
    if (!window) continue;
    if (note && topLevelOf(window) == note) {
      queue_.dropInput(at);
      return WorkInterruption::Stop;
    }
    if (hitTest(window, pixel) == HTCLOSE) return WorkInterruption::Close;
  }
  return WorkInterruption::None;
}

}  // namespace qwell::platform
