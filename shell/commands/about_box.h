#pragma once
// SPDX-License-Identifier: MIT

#include "shell/commands/command_context.h"

namespace qwell {

inline constexpr std::int32_t ABOUT_HELP_CONTEXT = 65535;

// The About box: shown until OK, Esc or Close; nothing follows.
void showAboutBox(CommandContext& context);

}  // namespace qwell
