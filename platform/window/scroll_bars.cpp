// SPDX-License-Identifier: MIT

#include "platform/window/scroll_bars.h"

#include <algorithm>

#include "platform/window/win_constants.h"

namespace qwell::platform {

// Reads and writes the position and range in a window's record; a bar other than SB_VERT is taken
// as the horizontal one. Writes clamp the position and then call changed_, even when no value
// differs. An unknown window reads as 0 and a write to it does nothing.
int ScrollBars::setPos(HWND window, int bar, int pos) {
  WindowRecord* record = tree_.find(window);
  if (!record) return 0;
  ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  int old = state.pos;
  state.pos = std::clamp(pos, std::min(state.min, state.max), std::max(state.min, state.max));
  changed_();
  return old;
}

int ScrollBars::pos(HWND window, int bar) const {
  const WindowRecord* record = tree_.find(window);
  if (!record) return 0;
  return bar == SB_VERT ? record->vertical.pos : record->horizontal.pos;
}

void ScrollBars::setRange(HWND window, int bar, int min, int max) {
  WindowRecord* record = tree_.find(window);
  if (!record) return;
  ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  state.min = min;
  state.max = max;
  // min may be above max, and std::clamp needs the lower bound first. A position of 150 becomes
  // 100 when the range shrinks to 0..100.
  state.pos = std::clamp(state.pos, std::min(min, max), std::max(min, max));
  changed_();
}

void ScrollBars::range(HWND window, int bar, int& min, int& max) const {
  const WindowRecord* record = tree_.find(window);
  min = max = 0;
  if (!record) return;
  const ScrollBarState& state = bar == SB_VERT ? record->vertical : record->horizontal;
  min = state.min;
  max = state.max;
}

}  // namespace qwell::platform
