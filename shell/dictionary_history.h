#pragma once
// SPDX-License-Identifier: MIT
// The way back in the window: every change to the Dictionary is kept as it
// happens, the Undo item names the change it takes back (greyed when there
// is none), and a change makes the last reply's walk no longer true.

#include <string_view>

#include "shell/chat_shell.h"

namespace qwell {

// The names of the changes, as the Undo item shows them after "&Undo ".
inline constexpr std::string_view CHANGE_LEARNING = "Learning";
inline constexpr std::string_view CHANGE_IMPORT = "Import";
inline constexpr std::string_view CHANGE_DELETE_WORD = "Delete Word";
inline constexpr std::string_view CHANGE_CORRECT_SPELLING = "Correct Spelling";
inline constexpr std::string_view CHANGE_NEW_DICTIONARY = "New Dictionary";
inline constexpr std::string_view CHANGE_OPEN_DICTIONARY = "Open Dictionary";

// Once the store is made (and the command line's file opened): the history
// starts here, with nothing to take back and nothing unsaved.
void startDictionaryHistory(ChatShell& shell);

// After anything that may have changed the Dictionary: keeps the change
// under `name`, if there was one, and forgets the last reply's walk. A load
// or save that left the Dictionary like its file makes this the saved state.
void settleDictionaryChange(ChatShell& shell, std::string_view name);

// The Undo command: takes back the last change, if any.
void undoLastChange(ChatShell& shell);

// "&Undo " and the name of the change it takes back, or "&Undo" greyed.
void showUndoItem(ChatShell& shell);

// Whether the Dictionary holds changes that no save or load has matched.
bool hasUnsavedChanges(const ChatShell& shell);

}  // namespace qwell
