// SPDX-License-Identifier: MIT

#include "shell/commands/vocabulary_commands.h"

#include <memory>
#include <string>

#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"
#include "platform/dialogs/transfer_buffer.h"
#include "shell/commands/help_dialog.h"

namespace qwell {

namespace {

constexpr int DIALOG_OK = 1;

template <std::size_t N>
std::string fieldString(const char (&field)[N]) {
  return std::string(platform::fieldText(field, N));
}

// The word a deletion or a correction changes, as it was, for the Undo item.
void nameChange(CommandContext& context, int word) {
  if (context.changeSubject) *context.changeSubject = context.dictionary.wordText(word);
}

}  // namespace

void deleteWord(CommandContext& context) {
  if (auto refusal = refuseEmptyVocabulary(context.dictionary)) {
    showMessage(context, *refusal);
    return;
  }
  auto dialog = std::make_unique<HelpDialog>(context.windows, context.dialogParent, "DELETE_DIALOG",
                                             context.help, HELP_FILE, DELETE_HELP_CONTEXT);
  auto words = std::make_unique<WordList>(buildWordList(context.dictionary));
  DeleteWordData data;
  data.words = words.get();
  dialog->bindComboBox(WORD_FIELD_ID, sizeof data.selection);
  dialog->setTransferBuffer({platform::comboBoxField(data.words, data.selection)});
  if (platform::executeDialog(std::move(dialog)) != DIALOG_OK) return;

  std::string selection = fieldString(data.selection);
  WordChoice choice = chooseWordToDelete(context.dictionary, selection);
  int answer = showMessage(context, choice.message);
  if (!choice.asksConfirmation() || answer != ANSWER_YES) return;
  nameChange(context, choice.word);
  showMessage(context, deleteChosenWord(context.dictionary, choice.word));
}

void correctSpelling(CommandContext& context) {
  if (auto refusal = refuseEmptyVocabulary(context.dictionary)) {
    showMessage(context, *refusal);
    return;
  }
  auto dialog =
      std::make_unique<HelpDialog>(context.windows, context.dialogParent, "CORRECT_DIALOG",
                                   context.help, HELP_FILE, CORRECT_HELP_CONTEXT);
  auto words = std::make_unique<WordList>(buildWordList(context.dictionary));
  CorrectSpellingData data;
  data.words = words.get();
  dialog->bindComboBox(WORD_FIELD_ID, sizeof data.selection);
  dialog->bindEdit(SPELLING_FIELD_ID, sizeof data.spelling);
  dialog->setTransferBuffer(
      {platform::comboBoxField(data.words, data.selection), platform::textField(data.spelling)});
  if (platform::executeDialog(std::move(dialog)) != DIALOG_OK) return;

  std::string selection = fieldString(data.selection);
  std::string spelling = fieldString(data.spelling);
  WordChoice choice = chooseCorrection(context.dictionary, selection, spelling);
  int answer = showMessage(context, choice.message);
  if (!choice.asksConfirmation() || answer != ANSWER_YES) return;
  nameChange(context, choice.word);
  showMessage(context, correctChosenWord(context.dictionary, choice.word, spelling));
}

}  // namespace qwell
