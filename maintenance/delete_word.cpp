// SPDX-License-Identifier: MIT

#include "maintenance/delete_word.h"

#include "maintenance/link_renumbering.h"
#include "maintenance/word_list.h"

namespace qwell {

// Finds the word to delete by its text, then takes its slot and the links to it out of the
// Dictionary.
bool vocabularyIsEmpty(const Dictionary& dictionary) {
  return dictionary.wordCount() <= 0;
}

WordChoice chooseWordToDelete(const Dictionary& dictionary, std::string& selection) {
  int word = findWordIndex(dictionary, selection);
  if (word == 0) return {0, ChoiceEnd::UnknownWord};
  return {word, ChoiceEnd::Chosen};
}

WordChange deleteChosenWord(Dictionary& dictionary, int word) {
  // Later words move down one index here, so links to them are out of step until dropLinksTo has
  // run.
  removeWordSlot(dictionary, word);
  dropLinksTo(dictionary, word);
  return WordChange::Deleted;
}

}  // namespace qwell
