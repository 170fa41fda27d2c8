// SPDX-License-Identifier: MIT

#include "shell/dictionary_lifecycle.h"

#include "engine/conversation.h"
#include "files/recovery_file.h"
#include "platform/help/help_engine.h"
#include "shell/chat_application.h"
#include "shell/commands/dictionary_commands.h"
#include "shell/commands/show_message.h"
#include "shell/dictionary_history.h"
#include "shell/menu_commands.h"

namespace qwell {

void allocateShellDictionary(ChatShell& shell) {
  shell.dictionary = Dictionary::create();
  allocateDictionary(*shell.console, *shell.dictionary, shell.random, shell.seed);
  prepareRecovery(*shell.dictionary, shell.recoveryFolder);
  shell.dictionaryReady = true;
}

void newDictionary(ChatShell& shell) {
  int answer = showMessage(shell.windows, shell.conversationWindow,
                           "Are you sure you wish to start a New Dictionary.  The current "
                           "vocabulary will be erased.",
                           "New Dictionary", STYLE_QUESTION);
  if (answer != ANSWER_YES) return;
  shell.dictionary->reset();
  // A fresh start holds nothing that could be lost.
  shell.matchesFile = true;
}

bool mayEndProgram(ChatShell& shell) {
  if (!shell.dictionaryReady || !hasUnsavedChanges(shell)) return true;
  int answer = showMessage(shell.windows, shell.conversationWindow,
                           "Save the changes to the Dictionary?", "QWELL", STYLE_QUESTION_CANCEL);
  if (answer == ANSWER_NO) return true;
  if (answer != ANSWER_YES) return false;
  CommandContext context = commandContext(shell);
  return saveDictionary(context);
}

void releaseDictionary(ChatShell& shell) {
  // Done from the first step on: a request made while the writes below
  // service messages does nothing.
  if (shell.dictionaryReleased) return;
  shell.dictionaryReleased = true;
  shell.dictionaryReady = false;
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
