#pragma once
// SPDX-License-Identifier: MIT
// The one way into the help engine: every help request of the program goes
// through here, named by window, help file, command and data.

#include <cstdint>
#include <string_view>

#include "platform/window/win_types.h"

namespace qwell {

inline constexpr std::string_view HELP_FILE = "qwell.hlp";
inline constexpr unsigned HELP_CONTEXT = 1;
inline constexpr unsigned HELP_QUIT = 2;
inline constexpr unsigned HELP_INDEX = 3;
inline constexpr unsigned HELP_HELPONHELP = 4;

// Goes to the help engine the program has made; callers rely on no result,
// since the engine reports its own failures.
void winHelp(platform::HWND window, std::string_view helpFile, unsigned command,
             std::uint32_t data);

}  // namespace qwell
