#pragma once
// SPDX-License-Identifier: MIT
// The conversation window as the program's main window: the text window's
// class taken over (icon, arrow cursor, black background, the program's own
// window procedure), the title and buffer set, the menu bar attached.

#include "shell/chat_shell.h"

namespace qwell {

inline constexpr std::string_view MAIN_WINDOW_TITLE = "QWELL PC";
inline constexpr std::string_view MAIN_MENU = "QWELL_MENU";
inline constexpr std::string_view MAIN_ICON = "QWELL_ICON";

void setUpMainWindow(ChatShell& shell);

// Releases the Dictionary when the window goes and runs menu commands; then
// every message goes on to the text window's own procedure.
platform::LRESULT shellWindowProc(ChatShell& shell, platform::HWND window, platform::UINT message,
                                  platform::WPARAM wParam, platform::LPARAM lParam);

}  // namespace qwell
