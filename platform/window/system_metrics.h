#pragma once
// SPDX-License-Identifier: MIT
// The sizes of the desktop's parts (SM_* codes) and of the fixed font: one
// cell is one character, and frames, captions, menu bars and scroll bars
// are one cell each.

#include "platform/cell_grid.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

inline constexpr int FONT_ASCENT = 12;

// An SM_* size for a desktop of `desktop` cells; 0 for a code it does not
// know.
int systemMetric(int index, Size desktop);
bool fixedFontMetrics(TEXTMETRIC& out);

}  // namespace qwell::platform
