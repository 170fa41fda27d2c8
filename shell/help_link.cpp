// SPDX-License-Identifier: MIT

#include "shell/help_link.h"

#include "platform/help/help_engine.h"

namespace qwell {

// Hands window, help file, command and data unchanged to the platform's WinHelp, without a result.
void winHelp(platform::HWND window, std::string_view helpFile, unsigned command,
             std::uint32_t data) {
  platform::WinHelp(window, helpFile, command, data);
}

}  // namespace qwell
