#pragma once
// SPDX-License-Identifier: MIT
// The Dictionary as a whole: emptied on request, released once at exit.

#include "shell/chat_shell.h"
#include "shell/commands/dictionary_effect.h"

namespace qwell {

// Start-up: makes the store and draws its progress line; afterwards the
// commands may act on it.
void allocateShellDictionary(ChatShell& shell);

// The New Dictionary command: asks first; only Yes empties the store, which
// then holds nothing that could be lost.
DictionaryEffect newDictionary(ChatShell& shell);

// Before Exit or closing the window ends the program: a Dictionary with
// unsaved changes is offered for saving, and a save is settled as Save
// Dictionary's is. False when the user goes back to the conversation
// (Cancel, or Yes and then no save).
bool mayEndProgram(ChatShell& shell);

// Once per run, however often it is asked: says so in the window, frees the
// store, lets the help engine go and ends the application object.
void releaseDictionary(ChatShell& shell);

}  // namespace qwell
