#pragma once
// SPDX-License-Identifier: MIT
// The Delete word command below its dialog and its message boxes:
//   if (vocabularyIsEmpty(d)) say so and end;
//   run the dialog (Cancel ends silently);
//   choice = chooseWordToDelete(d, selection);
//   if choice.asksConfirmation(), ask, and on Yes: deleteChosenWord(d, choice.word);
//   otherwise say why no word was chosen.

#include <string>

#include "engine/dictionary.h"

namespace qwell {

// Why a command over a word has no word to work on, or that it has one.
enum class ChoiceEnd {
  Chosen,
  // The Dictionary does not know the word.
  UnknownWord,
  // A correction without its new spelling.
  NoSpelling,
};

// The word a command picked, or why there is none.
struct WordChoice {
  int word = 0;
  ChoiceEnd end = ChoiceEnd::UnknownWord;

  bool asksConfirmation() const { return word != 0; }
  friend bool operator==(const WordChoice&, const WordChoice&) = default;
};

// What a deletion or a correction did to the words.
enum class WordChange {
  Deleted,
  // The word took the new spelling.
  Renamed,
  // Another word had the spelling; the two are one now.
  Merged,
  // The spelling was the word's own.
  Unchanged,
};

// No word is known: the commands over the words show no dialog then.
bool vocabularyIsEmpty(const Dictionary& dictionary);

// Lower-cases `selection` (A-Z) in place and looks it up.
WordChoice chooseWordToDelete(const Dictionary& dictionary, std::string& selection);

// Removes the word, drops and renumbers the links.
WordChange deleteChosenWord(Dictionary& dictionary, int word);

}  // namespace qwell
