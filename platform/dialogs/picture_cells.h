#pragma once
// SPDX-License-Identifier: MIT
// Pictures drawn in character cells, as well as cells allow: blocks,
// block elements, half blocks and quadrants in the sixteen colours.

#include <string_view>

#include "platform/cell_grid.h"
#include "platform/image/image.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// The picture at most `cells` large, its shape kept (a cell is 8 by 16
// pixels of the picture at scale 1), transparent parts in `background`.
// Empty for an empty picture or no room.
CellGrid pictureToCells(const Image& image, Size cells, Color background, bool noColor);

// A picture resource of the window system drawn in cells: kind "icon" or
// "bitmap", by name. Empty when there is no such resource or it cannot be
// decoded.
CellGrid drawPictureResource(WindowSystem& system, std::string_view kind, std::string_view name,
                             Size cells);

}  // namespace qwell::platform
