#pragma once
// SPDX-License-Identifier: MIT
// The Delete word command between its dialog and its message boxes:
//   if (auto refusal = refuseEmptyVocabulary(d)) show it and end;
//   run the dialog (Cancel ends silently);
//   choice = chooseWordToDelete(d, selection); show choice.message;
//   if choice.asksConfirmation() and the answer is Yes:
//     show deleteChosenWord(d, choice.word).

#include <optional>
#include <string>

#include "engine/dictionary.h"
#include "engine/user_message.h"

namespace qwell {

// The word a command picked and what to show next: the confirmation question
// when a word was found, else the notice that ends the command.
struct WordChoice {
  int word = 0;
  UserMessage message;

  bool asksConfirmation() const { return word != 0; }
};

// "Empty Vocabulary" while wordCount is 0; no dialog is shown then.
std::optional<UserMessage> refuseEmptyVocabulary(const Dictionary& dictionary);

// Lower-cases `selection` (A-Z) in place and looks it up.
WordChoice chooseWordToDelete(const Dictionary& dictionary, std::string& selection);

// Removes the word, drops and renumbers the links; returns the done notice.
UserMessage deleteChosenWord(Dictionary& dictionary, int word);

}  // namespace qwell
