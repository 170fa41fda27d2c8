#pragma once
// SPDX-License-Identifier: MIT
// The layer's own modal loops: the menu bar and the system menu, moving and
// sizing, dragging a scroll bar, and the message box. Each takes routed
// input through WindowSystem::runInputLoop and works with public calls.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/window/placement.h"
#include "platform/window/win_types.h"

namespace qwell::platform {

class WindowSystem;

// Runs the menus of the top-level window `top`: `startEntry` 0 opens the
// system menu, 1 the bar's first title, -1 the title under `pressAt`; a
// `letter` opens the title it underlines.
void trackMenu(WindowSystem& system, WindowPlacement& placement, HWND top, int startEntry,
               bool openPopup, std::optional<std::uint8_t> letter, std::optional<POINT> pressAt);
// Moves (HTCAPTION) or sizes (a frame's HT* code) a window, with the mouse
// from `pressCell`, or with the arrow keys when there is none.
void trackMoveSize(WindowSystem& system, WindowPlacement& placement, HWND window, int hit,
                   std::optional<POINT> pressCell);
// A press on a scroll bar (SB_VERT, SB_HORZ) at a desktop cell.
void trackScrollBar(WindowSystem& system, HWND window, int bar, POINT pressCell);
// A modal message box over the top-level window `top` (none for no owner).
int showMessageBox(WindowSystem& system, HWND top, std::string_view text, std::string_view caption,
                   UINT style);

}  // namespace qwell::platform
