// SPDX-License-Identifier: MIT

#include "shell/commands/dictionary_commands.h"

#include "files/dictionary_load.h"
#include "files/dictionary_save.h"
#include "files/opened_file.h"
#include "files/path_parts.h"
#include "files/text_import.h"
#include "shell/commands/messages/outcome_messages.h"
#include "shell/commands/progress_note.h"

namespace qwell {

namespace {

// Ask is for the file picked in the dialog, Skip for a path handed in directly.
enum class LoadQuestion { Ask, Skip };

// Closes the note and shows how the work ended, unless the work was stopped
// for the program to end; returns whether it was shown.
bool finishWork(CommandContext& context, std::unique_ptr<ProgressNote>& note,
                const UserMessage& done) {
  // Read before closing, because closeProgressNote is handed the owning pointer itself and the
  // note may be gone afterwards.
  bool closing = note->closing();
  closeProgressNote(note);
  if (!closing) showMessage(context, done);
  return !closing;
}

// Only IDYES is consent; any other result of the box declines.
bool answeredYes(CommandContext& context, const UserMessage& question) {
  return showMessage(context, question) == platform::IDYES;
}

// The file stays open until this returns, past the last message.
DictionaryEffect loadFromPath(CommandContext& context, const std::string& path,
                              LoadQuestion question) {
  // A nonzero failure is the reason the open failed, and only a zero one lets the code go on to
  // use opened.file.
  OpenedFile opened = openFileToRead(context.files, path);
  if (opened.failure) {
    showMessage(context, openFailureMessage(opened.failure));
    return {};
  }
  // Asked before a byte is read: a file that is no dictionary is refused
  // only after a Yes.
  if (question == LoadQuestion::Ask && loadAsksConfirmation(context.dictionary) &&
      !answeredYes(context, replaceDictionaryQuestion()))
    return {};
  auto note = openProgressNote(context, "Loading Dictionary");
  LoadOutcome done = loadOpenedDictionary(*opened.file, context.dictionary, note->report());
  finishWork(context, note, messageFor(done));
  // Any end but Loaded returns the empty effect, with changed and matchesFile both false.
  if (!done.loaded()) return {};
  // The subject drops the folder while file keeps it: a path ending in PETS.DIC gives the subject
  // PETS.DIC.
  return {.changed = true,
          .subject = path.substr(fileNameStart(path)),
          .matchesFile = true,
          .file = path};
}

}  // namespace

DictionaryEffect loadDictionary(CommandContext& context) {
  auto path = context.chooseFileName(FileDialogForm::Open, DICTIONARY_MASK);
  if (!path) return {};
  return loadFromPath(context, *path, LoadQuestion::Ask);
}

DictionaryEffect openDictionaryFile(CommandContext& context, const std::string& path) {
  return loadFromPath(context, path, LoadQuestion::Skip);
}

DictionaryEffect saveDictionary(CommandContext& context) {
  auto path = context.chooseFileName(FileDialogForm::SaveAs, DICTIONARY_MASK);
  if (!path) return {};
  // Asked even for the file picked in the dialog.
  SavePlan plan = planDictionarySave(context.files, *path);
  // Handled before the overwrite question, so nobody is asked to confirm a save that is already
  // refused.
  if (plan.refusal) {
    showMessage(context, messageFor(*plan.refusal));
    return {};
  }
  if (plan.asksConfirmation && !answeredYes(context, overwriteFileQuestion())) return {};
  auto note = openProgressNote(context, "Saving Dictionary");
  // From here on the plan's file name is used, not the dialog's path, so the effect names the file
  // that was written.
  SaveOutcome done =
      saveDictionaryFile(context.files, plan.fileName, context.dictionary, note->report());
  finishWork(context, note, messageFor(done));
  if (!done.saved()) return {};
  // changed stays false, since saving leaves the words and links as they were.
  return {.matchesFile = true, .file = plan.fileName};
}

DictionaryEffect importTextFile(CommandContext& context) {
  auto path = context.chooseFileName(FileDialogForm::Open, TEXT_MASK);
  if (!path) return {};
  OpenedFile opened = openFileToRead(context.files, *path);
  if (opened.failure) {
    showMessage(context, openFailureMessage(opened.failure));
    return {};
  }
  std::string fileName = path->substr(fileNameStart(*path));
  auto note = openProgressNote(context, "Importing Text");
  LearningTally imported;
  ImportOutcome done =
      importOpenedText(*opened.file, context.dictionary, note->report(), &imported);
  // Stored for every end of the import and before any message box; it replaces the record of the
  // previous import.
  if (context.learning != nullptr) context.learning->lastImport = ImportRecord{fileName, imported};
  // When the program is closing, finishWork returns false and the left-out notice is skipped along
  // with the outcome.
  if (finishWork(context, note, messageFor(done))) {
    if (auto notice = leftOutMessage(imported)) showMessage(context, *notice);
  }
  // matchesFile stays false even after a complete import, because a text file does not hold the
  // Dictionary.
  return {.changed = true, .subject = fileName};
}

}  // namespace qwell
