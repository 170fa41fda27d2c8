#pragma once
// SPDX-License-Identifier: MIT
// The caret: one for the whole desktop, in a window's client pixels, shown
// as the terminal's cursor while no one hides it.

#include <functional>
#include <utility>

#include "platform/window/win_types.h"

namespace qwell::platform {

class Caret {
 public:
  // `changed` is called whenever the caret changes.
  explicit Caret(std::function<void()> changed) : changed_(std::move(changed)) {}

  // A new caret for `window`, hidden until shown. It is drawn as the
  // terminal's cursor, whatever size the window asks for.
  bool create(HWND window) {
    state_ = State{};
    state_.window = window;
    changed_();
    return true;
  }
  bool destroy() {
    state_ = State{};
    changed_();
    return true;
  }
  HWND window() const { return state_.window; }
  POINT position() const { return state_.pos; }
  // False when there is no caret.
  bool position(POINT& out) const {
    out = state_.pos;
    return bool(state_.window);
  }
  bool hidden() const { return state_.hideCount > 0; }
  // False when there is no caret.
  bool moveTo(POINT pos) {
    if (!state_.window) return false;
    state_.pos = pos;
    changed_();
    return true;
  }
  // Shown once shows exceed hides; false when there is no caret, or it is
  // another window's (none names any).
  bool show(HWND window) {
    if (!owns(window)) return false;
    if (state_.hideCount > 0) --state_.hideCount;
    changed_();
    return true;
  }
  bool hide(HWND window) {
    if (!owns(window)) return false;
    ++state_.hideCount;
    changed_();
    return true;
  }

 private:
  bool owns(HWND window) const { return state_.window && (!window || window == state_.window); }

  struct State {
    HWND window;
    POINT pos;
    int hideCount = 1;
  };
  std::function<void()> changed_;
  State state_;
};

}  // namespace qwell::platform
