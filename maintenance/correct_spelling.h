#pragma once
// SPDX-License-Identifier: MIT
// The Correct spelling command between its dialog and its message boxes:
//   if (auto refusal = refuseEmptyVocabulary(d)) show it and end;
//   run the dialog (Cancel ends silently);
//   choice = chooseCorrection(d, selection, spelling); show choice.message;
//   if choice.asksConfirmation() and the answer is Yes:
//     show correctChosenWord(d, choice.word, spelling).

#include <string>
#include <string_view>

#include "engine/dictionary.h"
#include "engine/user_message.h"
#include "maintenance/delete_word.h"

namespace qwell {

// An empty spelling is refused before the word is looked up. Otherwise
// `selection` is lower-cased and looked up, and when it is known `spelling`
// is lower-cased too (A-Z only; blanks and other characters stay) for the
// confirmation question.
WordChoice chooseCorrection(const Dictionary& dictionary, std::string& selection,
                            std::string& spelling);

// Gives the word the new text when no word has it yet; merges it into the
// word that has it otherwise; leaves the Dictionary as it is when that word
// is the chosen one itself. The spelling is taken as stored: at most 50
// characters, ending at a NUL.
void applySpellingCorrection(Dictionary& dictionary, int word, std::string_view spelling);

// applySpellingCorrection, then the done notice.
UserMessage correctChosenWord(Dictionary& dictionary, int word, std::string_view spelling);

}  // namespace qwell
