// SPDX-License-Identifier: MIT

#include "shell/dictionary_lifecycle.h"

#include "engine/conversation.h"
#include "files/recovery_file.h"
#include "platform/help/help_engine.h"
#include "shell/chat_application.h"
#include "shell/commands/dictionary_commands.h"
#include "shell/commands/messages/message_table.h"
#include "shell/commands/show_message.h"
#include "shell/dictionary_history.h"
#include "shell/menu_commands.h"

namespace qwell {

// Carries the shell's Dictionary from start-up to exit, with dictionaryReady as the gate: it is
// set once the store is prepared and cleared as release begins, and menu commands other than Exit
// run only in between. Emptying the store just returns an effect, which the menu dispatcher
// settles into the history.
void allocateShellDictionary(ChatShell& shell) {
  shell.dictionary = Dictionary::create();
  allocateDictionary(*shell.console, *shell.dictionary, shell.random, shell.seed);
  prepareRecovery(*shell.dictionary, shell.recoveryFolder);
  shell.dictionaryReady = true;
}

DictionaryEffect newDictionary(ChatShell& shell) {
  int answer =
      showMessage(shell.windows, shell.conversationWindow, tableMessage(MessageKey::NewDictionary));
  if (answer != platform::IDYES) return {};
  shell.dictionary->reset();
  // A fresh start holds nothing that could be lost.
  return {.changed = true, .matchesFile = true};
}

bool mayEndProgram(ChatShell& shell) {
  if (!shell.dictionaryReady || !hasUnsavedChanges(shell)) return true;
  int answer =
      showMessage(shell.windows, shell.conversationWindow, tableMessage(MessageKey::SaveChanges));
  if (answer == platform::IDNO) return true;
  if (answer != platform::IDYES) return false;
  CommandContext context = commandContext(shell);
  DictionaryEffect saved = saveDictionary(context);
  // Yes followed by no completed save counts as going back, so the unsaved changes stay in the
  // running program.
  if (!saved.matchesFile) return false;
  // This save bypasses the menu dispatcher, so it is settled here, unnamed as in the menu table.
  settleDictionaryChange(shell, "", saved);
  return true;
}

void releaseDictionary(ChatShell& shell) {
  // Done from the first step on: a request made while the writes below
  // service messages does nothing.
  if (shell.dictionaryReleased) return;
  shell.dictionaryReleased = true;
  // mayEndProgram tests this flag first, so a later close neither asks nor reaches the freed
  // store.
  shell.dictionaryReady = false;
  // Must precede the reset below, because prepareRecovery was handed this same store.
  forgetRecovery();
  shell.console->writeText(LINE_END);
  shell.console->writeText(LINE_END);
  shell.console->writeText("Deallocating dictionary memory.");
  shell.console->writeText(LINE_END);
  shell.dictionary.reset();
  showHelp(shell, platform::HELP_QUIT, 0);
  if (shell.application) shell.application->reset();
}

}  // namespace qwell
