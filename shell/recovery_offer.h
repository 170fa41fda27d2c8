#pragma once
// SPDX-License-Identifier: MIT
// The unsaved Dictionary across an end that asks nothing: a close asked
// from outside (SIGTERM, SIGHUP, the terminal gone) keeps it as a recovery
// file first, and the next start offers the newest such file, once.

#include <string>

#include "shell/chat_shell.h"
#include "shell/commands/messages/message_table.h"

namespace qwell {

// The file's box: its text names the folder that holds the file.
UserMessage recoveryOfferMessage(const std::string& folder, const std::string& fileName);

// At the start, once the command line's dictionary is loaded and the
// history has begun: asks whether to open the newest recovery file not
// offered yet. Yes loads it as Open Dictionary does, as a change that is
// not saved (its name is not the dictionary's); No leaves it. Nothing
// without a recovery folder.
void offerRecoveredChanges(ChatShell& shell);

// A close from outside: writes the recovery file when the Dictionary holds
// unsaved changes.
void keepUnsavedChanges(ChatShell& shell);

// Tells the recovery file whether the Dictionary holds unsaved changes.
void noteUnsavedState(const ChatShell& shell);

}  // namespace qwell
