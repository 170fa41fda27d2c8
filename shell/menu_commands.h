#pragma once
// SPDX-License-Identifier: MIT
// The menu bar's commands, by number.

#include "resources/qwell_ids.h"
#include "shell/chat_shell.h"
#include "shell/commands/command_context.h"

namespace qwell {

// What the commands work with, taken from the shell.
CommandContext commandContext(ChatShell& shell);

// Asks the run's help engine for the program's help file on behalf of the
// conversation window (HELP_INDEX, HELP_CONTEXT with a topic, HELP_QUIT...);
// nothing happens while there is no engine.
void showHelp(ChatShell& shell, unsigned command, std::uint32_t data);

// Replies About What You Say: turns it on or off, and its check mark with it.
void toggleRepliesAboutWhatIsSaid(ChatShell& shell);

// Runs one command to its end; a number not in the menu does nothing, and
// so does every command but Exit while the Dictionary is not ready.
void runMenuCommand(ChatShell& shell, int command);

}  // namespace qwell
