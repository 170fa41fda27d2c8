// SPDX-License-Identifier: MIT

#include "shell/commands/dictionary_commands.h"

#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/import_left_out.h"
#include "files/opened_file.h"
#include "files/path_parts.h"
#include "files/text_import.h"
#include "shell/commands/progress_note.h"

namespace qwell {

namespace {

enum class LoadQuestion { Ask, Skip };

// Closes the note and shows how the work ended, unless the work was stopped
// for the program to end; returns whether it was shown.
bool finishWork(CommandContext& context, std::unique_ptr<ProgressNote>& note,
                const UserMessage& done) {
  bool closing = note->closing();
  closeProgressNote(note);
  if (!closing) showMessage(context, done);
  return !closing;
}

// The file stays open until this returns, past the last message.
void loadFromPath(CommandContext& context, const std::string& path, LoadQuestion question) {
  OpenedFile opened = openFileToRead(context.files, path);
  if (opened.failure) {
    showMessage(context, *opened.failure);
    return;
  }
  // Asked before a byte is read: a file that is no dictionary is refused
  // only after a Yes.
  if (question == LoadQuestion::Ask && loadAsksConfirmation(context.dictionary) &&
      showMessage(context, replaceDictionaryQuestion()) != ANSWER_YES)
    return;
  if (context.changeSubject) *context.changeSubject = path.substr(fileNameStart(path));
  auto note = openProgressNote(context, "Loading Dictionary");
  UserMessage done = loadOpenedDictionary(*opened.file, context.dictionary, note->report());
  if (done.style != STYLE_STOP && context.dictionaryMatchesFile)
    context.dictionaryMatchesFile(path);
  finishWork(context, note, done);
}

}  // namespace

void loadDictionary(CommandContext& context) {
  auto path = context.chooseFileName(FileDialogForm::Open, DICTIONARY_MASK);
  if (!path) return;
  loadFromPath(context, *path, LoadQuestion::Ask);
}

void openDictionaryFile(CommandContext& context, const std::string& path) {
  loadFromPath(context, path, LoadQuestion::Skip);
}

bool saveDictionary(CommandContext& context) {
  auto path = context.chooseFileName(FileDialogForm::SaveAs, DICTIONARY_MASK);
  if (!path) return false;
  // Asked even for the file picked in the dialog.
  SavePlan plan = planDictionarySave(context.files, *path);
  if (plan.refusal) {
    showMessage(context, *plan.refusal);
    return false;
  }
  if (plan.asksConfirmation && showMessage(context, overwriteFileQuestion()) != ANSWER_YES)
    return false;
  auto note = openProgressNote(context, "Saving Dictionary");
  UserMessage done =
      saveDictionaryFile(context.files, plan.fileName, context.dictionary, note->report());
  // Only the success notice is information; every failure is a stop.
  bool saved = done.style == STYLE_INFORMATION;
  if (saved && context.dictionaryMatchesFile) context.dictionaryMatchesFile(plan.fileName);
  finishWork(context, note, done);
  return saved;
}

void importTextFile(CommandContext& context) {
  auto path = context.chooseFileName(FileDialogForm::Open, TEXT_MASK);
  if (!path) return;
  OpenedFile opened = openFileToRead(context.files, *path);
  if (opened.failure) {
    showMessage(context, *opened.failure);
    return;
  }
  if (context.changeSubject) *context.changeSubject = path->substr(fileNameStart(*path));
  auto note = openProgressNote(context, "Importing Text");
  LearningTally imported;
  UserMessage done = importOpenedText(*opened.file, context.dictionary, note->report(), &imported);
  if (context.learning != nullptr) {
    context.learning->lastImport = ImportRecord{path->substr(fileNameStart(*path)), imported};
  }
  if (!finishWork(context, note, done)) return;
  if (auto notice = leftOutNotice(imported)) showMessage(context, *notice);
}

}  // namespace qwell
