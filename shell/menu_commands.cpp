// SPDX-License-Identifier: MIT

#include "shell/menu_commands.h"

#include "files/recovery_file.h"
#include "platform/help/help_engine.h"
#include "shell/commands/about_box.h"
#include "shell/commands/dictionary_commands.h"
#include "shell/commands/explain_dialog.h"
#include "shell/commands/file_name_dialog.h"
#include "shell/commands/statistics_dialog.h"
#include "shell/commands/talk_about_dialog.h"
#include "shell/commands/vocabulary_commands.h"
#include "shell/commands/vocabulary_lists.h"
#include "shell/dictionary_history.h"
#include "shell/dictionary_lifecycle.h"

namespace qwell {

CommandContext commandContext(ChatShell& shell) {
  return {shell.windows,
          shell.conversationWindow,
          shell.dialogParent.window,
          *shell.dictionary,
          shell.files ? *shell.files : systemFileSystem(),
          fileNameDialog(shell.windows, shell.conversationWindow, shell.fileDialogFolder),
          shell.fullList,
          &shell.learning,
          [&shell](const std::string& path) {
            shell.matchesFile = true;
            setRecoveryName(path);
          },
          &shell.changeSubject,
          shell.help,
          &shell.random,
          &shell.talkAbout};
}

void showHelp(ChatShell& shell, unsigned command, std::uint32_t data) {
  if (shell.help) shell.help->winHelp(shell.conversationWindow, HELP_FILE, command, data);
}

void toggleRepliesAboutWhatIsSaid(ChatShell& shell) {
  shell.talkAbout.whatIsSaid = !shell.talkAbout.whatIsSaid;
  shell.windows.CheckMenuItem(
      shell.windows.GetMenu(shell.conversationWindow), CM_ABOUT_WHAT_IS_SAID,
      platform::MF_BYCOMMAND |
          (shell.talkAbout.whatIsSaid ? platform::MF_CHECKED : platform::MF_UNCHECKED));
}

void runMenuCommand(ChatShell& shell, int command) {
  // Exit works in every state, also before the Dictionary is ready.
  if (command == CM_EXIT) {
    if (!mayEndProgram(shell)) return;
    releaseDictionary(shell);
    shell.textWindow.endTextWindow();
  }
  if (!shell.dictionaryReady) return;
  CommandContext context = commandContext(shell);
  shell.changeSubject.clear();
  auto settle = [&](ChangeKind kind) {
    settleDictionaryChange(shell, changeName(kind, shell.changeSubject));
  };
  switch (command) {
    case CM_NEW_DICTIONARY:
      newDictionary(shell);
      settle(ChangeKind::NewDictionary);
      break;
    case CM_OPEN_DICTIONARY:
      loadDictionary(context);
      settle(ChangeKind::OpenDictionary);
      break;
    case CM_SAVE_DICTIONARY:
      saveDictionary(context);
      settleDictionaryChange(shell, {});
      break;
    case CM_DELETE_WORD:
      deleteWord(context);
      settle(ChangeKind::DeleteWord);
      break;
    case CM_CORRECT_SPELLING:
      correctSpelling(context);
      settle(ChangeKind::CorrectSpelling);
      break;
    case CM_STATISTICS:
      showStatistics(context);
      break;
    case CM_EXPLAIN_REPLY:
      explainLastReply(context);
      break;
    case CM_TALK_ABOUT:
      talkAboutWord(context);
      break;
    case CM_ABOUT_WHAT_IS_SAID:
      toggleRepliesAboutWhatIsSaid(shell);
      break;
    case CM_UNDO:
      undoLastChange(shell);
      break;
    case CM_REDO:
      redoLastUndo(shell);
      break;
    case CM_BRIEF_LIST:
      showBriefList(context);
      break;
    case CM_FULL_LIST:
      showFullList(context);
      break;
    case CM_IMPORT_TEXT:
      importTextFile(context);
      settle(ChangeKind::Import);
      break;
    case CM_HELP_INDEX:
      showHelp(shell, platform::HELP_INDEX, 0);
      break;
    case CM_HOW_IT_WORKS:
      showHelp(shell, platform::HELP_CONTEXT, HOW_IT_WORKS_CONTEXT);
      break;
    case CM_USING_HELP:
      showHelp(shell, platform::HELP_HELPONHELP, 0);
      break;
    case CM_ABOUT:
      showAboutBox(context);
      break;
    default:
      break;
  }
}

}  // namespace qwell
