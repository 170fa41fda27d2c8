#pragma once
// SPDX-License-Identifier: MIT
// The one way into the help engine: every help request of the program goes
// through here, named by window, help file, command and data.

#include <cstdint>
#include <string_view>

#include "platform/help/help_commands.h"
#include "platform/window/win_types.h"

namespace qwell {

inline constexpr std::string_view HELP_FILE = "qwell.hlp";
using platform::HELP_CONTEXT;
using platform::HELP_HELPONHELP;
using platform::HELP_INDEX;
using platform::HELP_QUIT;

// Goes to the help engine the program has made; callers rely on no result,
// since the engine reports its own failures.
void winHelp(platform::HWND window, std::string_view helpFile, unsigned command,
             std::uint32_t data);

}  // namespace qwell
