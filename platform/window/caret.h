#pragma once
// SPDX-License-Identifier: MIT
// The caret: one for the whole desktop, in a window's client pixels, shown
// as the terminal's cursor while no one hides it.

#include "platform/window/win_types.h"

namespace qwell::platform {

class Caret {
 public:
  // A new caret, hidden until shown. It is drawn as the terminal's
  // cursor, whatever size the window asks for.
  void create(HWND window) {
    *this = Caret{};
    window_ = window;
  }
  void destroy() { *this = Caret{}; }
  HWND window() const { return window_; }
  POINT position() const { return pos_; }
  void moveTo(POINT pos) { pos_ = pos; }
  bool hidden() const { return hideCount_ > 0; }
  void show() {
    if (hideCount_ > 0) --hideCount_;
  }
  void hide() { ++hideCount_; }

 private:
  HWND window_;
  POINT pos_;
  int hideCount_ = 1;
};

}  // namespace qwell::platform
