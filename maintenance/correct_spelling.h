#pragma once
// SPDX-License-Identifier: MIT
// The Correct spelling command below its dialog and its message boxes:
//   if (vocabularyIsEmpty(d)) say so and end;
//   run the dialog (Cancel ends silently);
//   choice = chooseCorrection(d, selection, spelling);
//   if choice.asksConfirmation(), ask, and on Yes:
//     applySpellingCorrection(d, choice.word, spelling);
//   otherwise say why no word was chosen.

#include <string>
#include <string_view>

#include "engine/dictionary.h"
#include "maintenance/delete_word.h"

namespace qwell {

// An empty spelling is refused (NoSpelling) before the word is looked up.
// Otherwise `selection` is lower-cased and looked up, and when it is known
// `spelling` is lower-cased too (A-Z only; blanks and other characters
// stay) for the confirmation question.
WordChoice chooseCorrection(const Dictionary& dictionary, std::string& selection,
                            std::string& spelling);

// Gives the word the new text when no word has it yet (Renamed); merges it
// into the word that has it otherwise (Merged); leaves the Dictionary as it
// is when that word is the chosen one itself (Unchanged). The spelling is
// taken as stored: at most 50 characters, ending at a NUL.
WordChange applySpellingCorrection(Dictionary& dictionary, int word, std::string_view spelling);

}  // namespace qwell
