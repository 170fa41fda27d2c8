// SPDX-License-Identifier: MIT

#include "shell/menu_commands.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>

#include "files/recovery_signals.h"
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

namespace {

// What the command did to the Dictionary; one that returns nothing changed
// nothing.
template <auto command, typename Taking>
DictionaryEffect effectOf(Taking& taking) {
  if constexpr (std::is_void_v<decltype(command(taking))>) {
    command(taking);
    return {};
  } else {
    return command(taking);
  }
}

// A command of the commands layer, on the context taken from the shell.
template <auto command>
DictionaryEffect onContext(ChatShell& shell) {
  CommandContext context = commandContext(shell);
  return effectOf<command>(context);
}

// A command of the shell itself.
template <auto command>
DictionaryEffect onShell(ChatShell& shell) {
  return effectOf<command>(shell);
}

// A help command: the program's help file as `command` and `data` ask.
template <unsigned command, std::uint32_t data = 0>
DictionaryEffect onHelp(ChatShell& shell) {
  showHelp(shell, command, data);
  return {};
}

// Exit: asks first when something is unsaved, and does not return once
// the text window ends.
DictionaryEffect exitProgram(ChatShell& shell) {
  if (!mayEndProgram(shell)) return {};
  releaseDictionary(shell);
  shell.textWindow.endTextWindow();
  return {};
}

// A row's undo name: how the dispatcher settles what the command did to the
// Dictionary once it returns. A row that CHANGES_NOTHING is not settled
// (Undo and Redo move the history themselves). Save changes no word but may
// make the Dictionary match its file, so it is settled UNNAMED. Any other is
// settled as undoAs(kind): named in the Undo item by its kind and the
// subject of the command's DictionaryEffect.
struct UndoName {
  bool settled = false;
  std::optional<ChangeKind> kind;
};
constexpr UndoName CHANGES_NOTHING{};
constexpr UndoName UNNAMED{true, std::nullopt};
constexpr UndoName undoAs(ChangeKind kind) {
  return {true, kind};
}

// Every command but Exit waits until the Dictionary is ready.
enum class Runs { WhenReady, Always };

struct MenuCommand {
  int command;
  DictionaryEffect (*run)(ChatShell& shell);
  UndoName undoName;
  Runs runs = Runs::WhenReady;
};

// Adding a command is adding its row.
constexpr MenuCommand MENU_COMMANDS[] = {
    {CM_NEW_DICTIONARY, newDictionary, undoAs(ChangeKind::NewDictionary)},
    {CM_OPEN_DICTIONARY, onContext<loadDictionary>, undoAs(ChangeKind::OpenDictionary)},
    {CM_SAVE_DICTIONARY, onContext<saveDictionary>, UNNAMED},
    {CM_DELETE_WORD, onContext<deleteWord>, undoAs(ChangeKind::DeleteWord)},
    {CM_CORRECT_SPELLING, onContext<correctSpelling>, undoAs(ChangeKind::CorrectSpelling)},
    {CM_EXIT, exitProgram, CHANGES_NOTHING, Runs::Always},
    {CM_BRIEF_LIST, onContext<showBriefList>, CHANGES_NOTHING},
    {CM_FULL_LIST, onContext<showFullList>, CHANGES_NOTHING},
    {CM_IMPORT_TEXT, onContext<importTextFile>, undoAs(ChangeKind::Import)},
    {CM_STATISTICS, onContext<showStatistics>, CHANGES_NOTHING},
    {CM_EXPLAIN_REPLY, onContext<explainLastReply>, CHANGES_NOTHING},
    {CM_TALK_ABOUT, onContext<talkAboutWord>, CHANGES_NOTHING},
    {CM_ABOUT_WHAT_IS_SAID, onShell<toggleRepliesAboutWhatIsSaid>, CHANGES_NOTHING},
    {CM_UNDO, onShell<undoLastChange>, CHANGES_NOTHING},
    {CM_REDO, onShell<redoLastUndo>, CHANGES_NOTHING},
    {CM_HELP_INDEX, onHelp<platform::HELP_INDEX>, CHANGES_NOTHING},
    {CM_HOW_IT_WORKS, onHelp<platform::HELP_CONTEXT, HOW_IT_WORKS_CONTEXT>, CHANGES_NOTHING},
    {CM_USING_HELP, onHelp<platform::HELP_HELPONHELP>, CHANGES_NOTHING},
    {CM_ABOUT, onContext<showAboutBox>, CHANGES_NOTHING},
};

// Whether the command may change the Dictionary: every row named in the
// Undo item, and Undo and Redo themselves.
bool changesDictionary(const MenuCommand& row) {
  return row.undoName.kind || row.command == CM_UNDO || row.command == CM_REDO;
}

}  // namespace

void runMenuCommand(ChatShell& shell, int command) {
  const auto* row = std::find_if(std::begin(MENU_COMMANDS), std::end(MENU_COMMANDS),
                                 [command](const MenuCommand& c) { return c.command == command; });
  if (row == std::end(MENU_COMMANDS) || (row->runs == Runs::WhenReady && !shell.dictionaryReady))
    return;
  // Until the change is settled, a signal's late keeping of the unsaved
  // changes waits: it never writes a Dictionary half changed.
  std::optional<RecoveryHold> changing;
  if (changesDictionary(*row)) changing.emplace();
  DictionaryEffect effect = row->run(shell);
  const UndoName& undo = row->undoName;
  if (!undo.settled || (!effect.changed && !effect.matchesFile)) return;
  settleDictionaryChange(shell, undo.kind ? changeName(*undo.kind, effect.subject) : "", effect);
}

}  // namespace qwell
