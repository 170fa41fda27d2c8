// SPDX-License-Identifier: MIT

#include "shell/dictionary_history.h"

#include <array>
#include <string>

#include "files/recovery_file.h"
#include "shell/menu_commands.h"
#include "shell/recovery_offer.h"

namespace qwell {

namespace {

// Windows-1252's one-character ellipsis.
constexpr char ELLIPSIS = '\x85';
constexpr std::string_view UNDO_ITEM = "&Undo";
constexpr std::string_view REDO_ITEM = "&Redo";

struct ChangeWording {
  std::string_view name;
  // Put before a subject; a quoted subject is a line or a word, an
  // unquoted one a file name.
  std::string_view before;
  bool quoted;
};

constexpr std::array<ChangeWording, 6> WORDINGS = {{
    {"Learning", "Learning ", true},
    {"Import", "Import of ", false},
    {"Delete", "Delete ", true},
    {"Correct", "Correct ", true},
    {"New Dictionary", "", false},
    {"Open Dictionary", "Open of ", false},
}};

// The label's room for a name: "Undo " and "Redo " take five.
constexpr std::size_t NAME_ROOM = MAX_UNDO_LABEL - 5;

// As a menu item shows it: '&' doubled, so that it marks no letter, and a
// tab, which would start the key column, as a blank.
std::string menuText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += '&';
    out += c == '\t' ? ' ' : c;
  }
  return out;
}

std::string itemText(std::string_view item, bool can, std::string_view name,
                     std::string_view keys) {
  std::string text(item);
  if (can) text += " " + menuText(name);
  if (!keys.empty()) text += "\t" + std::string(keys);
  return text;
}

// The key column of an item as the menu has it ("Ctrl+Z"), or empty.
std::string keysOf(std::string_view text) {
  std::size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : std::string(text.substr(tab + 1));
}

}  // namespace

std::string changeName(ChangeKind kind, std::string_view subject) {
  const ChangeWording& wording = WORDINGS[std::size_t(kind)];
  std::size_t first = subject.find_first_not_of(' ');
  subject = first == std::string_view::npos
                ? std::string_view{}
                : subject.substr(first, subject.find_last_not_of(' ') + 1 - first);
  if (subject.empty() || wording.before.empty()) return std::string(wording.name);
  std::size_t marks = wording.quoted ? 2 : 0;
  std::size_t room = NAME_ROOM - wording.before.size() - marks;
  std::string shown(subject);
  if (shown.size() > room) {
    shown.resize(room - 1);
    // "the mat…", not "the mat …".
    shown.erase(shown.find_last_not_of(' ') + 1);
    shown += ELLIPSIS;
  }
  std::string quote = wording.quoted ? "\"" : "";
  return std::string(wording.before) + quote + shown + quote;
}

void startDictionaryHistory(ChatShell& shell) {
  shell.history.start(*shell.dictionary);
  showUndoItems(shell);
}

void settleDictionaryChange(ChatShell& shell, std::string_view name,
                            const DictionaryEffect& effect) {
  if (!shell.dictionaryReady) return;
  if (effect.matchesFile && !effect.file.empty()) setRecoveryName(effect.file);
  // Before the history starts (the file of the command line), its start is
  // the saved state.
  if (!shell.history.started()) return;
  if (shell.history.record(*shell.dictionary, name)) shell.learning.lastReply.forget();
  if (effect.matchesFile) shell.history.markSaved();
  noteUnsavedState(shell);
  showUndoItems(shell);
}

void undoLastChange(ChatShell& shell) {
  if (!shell.dictionaryReady || !shell.history.undo(*shell.dictionary)) return;
  shell.learning.lastReply.forget();
  noteUnsavedState(shell);
  showUndoItems(shell);
}

void redoLastUndo(ChatShell& shell) {
  if (!shell.dictionaryReady || !shell.history.redo(*shell.dictionary)) return;
  shell.learning.lastReply.forget();
  noteUnsavedState(shell);
  showUndoItems(shell);
}

void showUndoItems(ChatShell& shell) {
  platform::WindowSystem& windows = shell.windows;
  platform::HMENU menu = windows.GetMenu(shell.conversationWindow);
  if (!menu) return;
  auto show = [&](int command, std::string_view item, bool can, std::string_view name) {
    std::string text = itemText(
        item, can, name,
        keysOf(windows.GetMenuString(menu, platform::UINT(command), platform::MF_BYCOMMAND)));
    windows.ModifyMenu(menu, command, platform::MF_BYCOMMAND | (can ? 0 : platform::MF_GRAYED),
                       command, text);
  };
  show(CM_UNDO, UNDO_ITEM, shell.history.canUndo(), shell.history.nextName());
  show(CM_REDO, REDO_ITEM, shell.history.canRedo(), shell.history.nextRedoName());
}

bool hasUnsavedChanges(const ChatShell& shell) {
  return shell.history.hasUnsavedChanges();
}

}  // namespace qwell
