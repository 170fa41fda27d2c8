#pragma once
// SPDX-License-Identifier: MIT
// The program from start to end on a window layer: the text window's class,
// the application object with the main window, the banner, the Dictionary,
// then the conversation until the window goes. Returns the exit code.

#include <functional>
#include <string>

#include "platform/window/window_system.h"

namespace qwell {

inline constexpr int EXIT_CODE_EXIT = 0;

struct ChatShell;

// `programPath` is the text window's title until the main window sets its own.
// `prepare` sees the shell before anything is shown (tests tap its output).
int runChat(platform::WindowSystem& windows, const std::string& programPath,
            const std::function<void(ChatShell&)>& prepare = {});

}  // namespace qwell
