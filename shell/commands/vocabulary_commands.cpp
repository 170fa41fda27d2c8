// SPDX-License-Identifier: MIT

#include "shell/commands/vocabulary_commands.h"

#include <string>

#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"
#include "platform/dialogs/transfer_buffer.h"
#include "shell/commands/word_list_dialog.h"

namespace qwell {

namespace {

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
  DeleteWordData data;
  auto result = runWordListDialog(context, [&](WordList& words) {
    auto dialog = commandDialog(context, "DELETE_DIALOG", DELETE_HELP_CONTEXT);
    data.words = &words;
    dialog->bindComboBox(WORD_FIELD_ID, sizeof data.selection);
    dialog->setTransferBuffer({platform::comboBoxField(data.words, data.selection)});
    return dialog;
  });
  if (result != platform::ID_OK) return;

  std::string selection = fieldString(data.selection);
  WordChoice choice = chooseWordToDelete(context.dictionary, selection);
  int answer = showMessage(context, choice.message);
  if (!choice.asksConfirmation() || answer != ANSWER_YES) return;
  nameChange(context, choice.word);
  showMessage(context, deleteChosenWord(context.dictionary, choice.word));
}

void correctSpelling(CommandContext& context) {
  CorrectSpellingData data;
  auto result = runWordListDialog(context, [&](WordList& words) {
    auto dialog = commandDialog(context, "CORRECT_DIALOG", CORRECT_HELP_CONTEXT);
    data.words = &words;
    dialog->bindComboBox(WORD_FIELD_ID, sizeof data.selection);
    dialog->bindEdit(SPELLING_FIELD_ID, sizeof data.spelling);
    dialog->setTransferBuffer(
        {platform::comboBoxField(data.words, data.selection), platform::textField(data.spelling)});
    return dialog;
  });
  if (result != platform::ID_OK) return;

  std::string selection = fieldString(data.selection);
  std::string spelling = fieldString(data.spelling);
  WordChoice choice = chooseCorrection(context.dictionary, selection, spelling);
  int answer = showMessage(context, choice.message);
  if (!choice.asksConfirmation() || answer != ANSWER_YES) return;
  nameChange(context, choice.word);
  showMessage(context, correctChosenWord(context.dictionary, choice.word, spelling));
}

}  // namespace qwell
