#pragma once
// SPDX-License-Identifier: MIT
// The window calls that code drawing in cells needs, taking and giving
// cells, so that the pixels stay inside the window layer.

#include <optional>
#include <string_view>

#include "platform/window/cells.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

// CreateWindow with the window's place and size in desktop cells.
HWND createWindowInCells(WindowSystem& system, std::string_view className, std::string_view title,
                         DWORD style, const RECT& cells, HWND parent);
// The whole cells of a window's client area; empty when there is no such
// window.
Size clientCells(const WindowSystem& system, HWND window);
// The desktop cell of a window's top left corner, or of its client area's.
std::optional<Point> windowOriginCell(const WindowSystem& system, HWND window);
std::optional<Point> clientOriginCell(const WindowSystem& system, HWND window);
// The caret on a client cell, one column wide and a row high when made.
bool createCellCaret(WindowSystem& system, HWND window);
bool setCaretCell(WindowSystem& system, Point cell);

}  // namespace qwell::platform
