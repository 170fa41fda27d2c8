#pragma once
// SPDX-License-Identifier: MIT

#include "resources/qwell_ids.h"
#include "shell/commands/command_context.h"

namespace qwell {

// The About box: shown until OK, Esc or Close; nothing follows.
void showAboutBox(CommandContext& context);

}  // namespace qwell
