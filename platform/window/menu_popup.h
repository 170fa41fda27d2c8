#pragma once
// SPDX-License-Identifier: MIT
// A pop-up menu's box as the layer draws it, for the menu bar's pop-ups,
// the system menus and a message box's own system menu.

#include <vector>

#include "platform/cell_grid.h"
#include "platform/window/theme.h"
#include "platform/window/window_records.h"

namespace qwell::platform {

// The size in cells of the box that shows `items`, frame included.
Size menuPopupSize(const std::vector<MenuItem>& items);

// Draws `items` in `box` (cells), the item at `lit` highlighted.
void drawMenuPopup(CellGrid& grid, const Theme& theme, const RECT& box,
                   const std::vector<MenuItem>& items, int lit);

// The next item from `from` in `direction` (+1 or -1) that is not a
// separator, wrapping round; -1 when there is none. `from` -1 starts
// before the first item or after the last.
int nextMenuItem(const std::vector<MenuItem>& items, int from, int direction);

// The item whose underlined letter is `letter`, or -1.
int menuItemByLetter(const std::vector<MenuItem>& items, std::uint8_t letter);

}  // namespace qwell::platform
