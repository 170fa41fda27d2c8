// SPDX-License-Identifier: MIT

#include "shell/dictionary_history.h"

#include <string>

#include "shell/menu_commands.h"
#include "shell/recovery_offer.h"

namespace qwell {

void startDictionaryHistory(ChatShell& shell) {
  shell.history.start(*shell.dictionary);
  shell.matchesFile = false;
  showUndoItem(shell);
}

void settleDictionaryChange(ChatShell& shell, std::string_view name) {
  if (!shell.dictionaryReady || !shell.history.started()) return;
  if (shell.history.record(*shell.dictionary, name)) shell.learning.lastReply.forget();
  if (shell.matchesFile) shell.history.markSaved();
  shell.matchesFile = false;
  noteUnsavedState(shell);
  showUndoItem(shell);
}

void undoLastChange(ChatShell& shell) {
  if (!shell.dictionaryReady || !shell.history.undo(*shell.dictionary)) return;
  shell.learning.lastReply.forget();
  noteUnsavedState(shell);
  showUndoItem(shell);
}

void showUndoItem(ChatShell& shell) {
  platform::HMENU menu = shell.windows.GetMenu(shell.conversationWindow);
  if (!menu) return;
  bool can = shell.history.canUndo();
  std::string text = "&Undo";
  if (can) text += " " + std::string(shell.history.nextName());
  shell.windows.ModifyMenu(menu, CM_UNDO, platform::MF_BYCOMMAND | (can ? 0 : platform::MF_GRAYED),
                           CM_UNDO, text);
}

bool hasUnsavedChanges(const ChatShell& shell) {
  return shell.history.hasUnsavedChanges();
}

}  // namespace qwell
