// SPDX-License-Identifier: MIT

#include "shell/commands/vocabulary_commands.h"

#include <string>

#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"
#include "platform/dialogs/transfer_buffer.h"
#include "shell/commands/messages/outcome_messages.h"
#include "shell/commands/word_list_dialog.h"

namespace qwell {

namespace {

// Deletes or respells one word chosen in a dialog. The dialog's text lands through the transfer
// buffer in a local struct, becomes plain strings, and is turned into a WordChoice that leads to a
// refusal or a question. The Dictionary is changed only after a Yes, and a last message reports
// the outcome. Any earlier exit returns a default DictionaryEffect.
template <std::size_t N>
std::string fieldString(const char (&field)[N]) {
  return std::string(platform::fieldText(field, N));
}

// Shows why no word was chosen, or asks to confirm the choice: whether the
// command goes on.
bool confirmed(CommandContext& context, WordCommand command, const WordChoice& choice,
               std::string_view selection, std::string_view spelling = {}) {
  int answer = showMessage(context, choiceMessage(command, choice, selection, spelling));
  // The one box above shows either a refusal, as for the unknown word "cat ", or the question. The
  // answer to a refusal does not count.
  return choice.asksConfirmation() && answer == platform::IDYES;
}

}  // namespace

DictionaryEffect deleteWord(CommandContext& context) {
  // Outlives the maker because the dialog writes into it during the run. Its `words` points at a
  // list that is gone once the run returns, so only the text may be read after that.
  DeleteWordData data;
  auto result = runWordListDialog(context, [&](WordList& words) {
    auto dialog = commandDialog(context, "DELETE_DIALOG", DELETE_HELP_CONTEXT);
    data.words = &words;
    dialog->bindComboBox(WORD_FIELD_ID, sizeof data.selection);
    dialog->setTransferBuffer({platform::comboBoxField(data.words, data.selection)});
    return dialog;
  });
  // An empty vocabulary gives an empty optional, which also differs from ID_OK, so that refusal
  // ends here just as Cancel does.
  if (result != platform::ID_OK) return {};

  std::string selection = fieldString(data.selection);
  WordChoice choice = chooseWordToDelete(context.dictionary, selection);
  if (!confirmed(context, WordCommand::Delete, choice, selection)) return {};
  // Named by the word as it was, for the Undo item.
  DictionaryEffect effect{.changed = true,
                          .subject = std::string(context.dictionary.wordText(choice.word))};
  showMessage(context, messageFor(deleteChosenWord(context.dictionary, choice.word)));
  return effect;
}

DictionaryEffect correctSpelling(CommandContext& context) {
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
  if (result != platform::ID_OK) return {};

  std::string selection = fieldString(data.selection);
  std::string spelling = fieldString(data.spelling);
  WordChoice choice = chooseCorrection(context.dictionary, selection, spelling);
  if (!confirmed(context, WordCommand::Correct, choice, selection, spelling)) return {};
  // The subject is copied before the correction replaces or merges the word: changing "cta" to
  // "cat" is recorded under "cta".
  DictionaryEffect effect{.subject = std::string(context.dictionary.wordText(choice.word))};
  WordChange change = applySpellingCorrection(context.dictionary, choice.word, spelling);
  effect.changed = change != WordChange::Unchanged;
  showMessage(context, messageFor(change));
  return effect;
}

}  // namespace qwell
