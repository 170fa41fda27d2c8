#pragma once
// SPDX-License-Identifier: MIT
// The way back in the window: every change to the Dictionary is kept as it
// happens, the Undo item names the change it takes back and the Redo item
// the undo it takes back (each greyed when there is none), and a change
// makes the last reply's walk no longer true.

#include <cstddef>
#include <string>
#include <string_view>

#include "shell/chat_shell.h"
#include "shell/commands/dictionary_effect.h"

namespace qwell {

// The kinds of change, each named in the Undo and Redo items its own way.
enum class ChangeKind {
  Learning,
  Import,
  DeleteWord,
  CorrectSpelling,
  NewDictionary,
  OpenDictionary
};

// "Undo " or "Redo " and a change's name take at most this many characters.
inline constexpr std::size_t MAX_UNDO_LABEL = 40;

// What the items call a change of `kind` made by `subject` (the typed
// line, the file, the word): "Learning \"the cat sat…\"", "Import of
// kjv.txt", "Delete \"cat\"", "New Dictionary". The subject is cut, with
// "…", to keep the label within MAX_UNDO_LABEL characters.
std::string changeName(ChangeKind kind, std::string_view subject);

// Once the store is made (and the command line's file opened): the history
// starts here, with nothing to take back and nothing unsaved.
void startDictionaryHistory(ChatShell& shell);

// After anything that may have changed the Dictionary: keeps the change
// under `name`, if there was one, and forgets the last reply's walk. An
// effect that left the Dictionary like its file makes this the saved state,
// and names the recovery file after that file. The one way the saved state
// moves, but for the start of the history.
void settleDictionaryChange(ChatShell& shell, std::string_view name,
                            const DictionaryEffect& effect = {});

// The Undo command: takes back the last change, if any.
void undoLastChange(ChatShell& shell);
// The Redo command: takes back the last undo, if any since the last change.
void redoLastUndo(ChatShell& shell);

// "&Undo " and the name of the change it takes back, or "&Undo" greyed;
// the same for "&Redo". The key column stays as the menu has it.
void showUndoItems(ChatShell& shell);

// Whether the Dictionary holds changes that no save or load has matched.
bool hasUnsavedChanges(const ChatShell& shell);

}  // namespace qwell
