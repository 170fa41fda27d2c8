#pragma once
// SPDX-License-Identifier: MIT
// The range and position of each window's scroll bars (SB_HORZ, SB_VERT);
// the position stays within the range.

#include <functional>
#include <utility>

#include "platform/window/win_types.h"
#include "platform/window/window_tree.h"

namespace qwell::platform {

class ScrollBars {
 public:
  // `changed` is called whenever a bar changes.
  ScrollBars(WindowTree& tree, std::function<void()> changed)
      : tree_(tree), changed_(std::move(changed)) {}

  // Returns the position it had.
  int setPos(HWND window, int bar, int pos);
  int pos(HWND window, int bar) const;
  void setRange(HWND window, int bar, int min, int max);
  void range(HWND window, int bar, int& min, int& max) const;

 private:
  WindowTree& tree_;
  std::function<void()> changed_;
};

}  // namespace qwell::platform
