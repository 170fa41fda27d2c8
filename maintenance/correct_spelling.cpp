// SPDX-License-Identifier: MIT

#include "maintenance/correct_spelling.h"

#include <algorithm>

#include "maintenance/link_renumbering.h"
#include "maintenance/word_list.h"

namespace qwell {

WordChoice chooseCorrection(const Dictionary& dictionary, std::string& selection,
                            std::string& spelling) {
  if (spelling.empty()) return {0, ChoiceEnd::NoSpelling};
  int word = findWordIndex(dictionary, selection);
  if (word == 0) return {0, ChoiceEnd::UnknownWord};
  lowerCaseAsciiLetters(spelling);
  return {word, ChoiceEnd::Chosen};
}

WordChange applySpellingCorrection(Dictionary& dictionary, int word, std::string_view spelling) {
  // Looked up as it would be stored, so a longer text cannot make a second
  // word with the same 50 characters.
  spelling = spelling.substr(0, std::min(spelling.find('\0'), std::size_t(MAX_WORD_LENGTH)));
  int existing = dictionary.findWord(spelling);
  if (existing == word) return WordChange::Unchanged;
  if (existing == 0) {
    dictionary.setWordText(word, spelling);
    return WordChange::Renamed;
  }
  mergeLinkTable(dictionary, word, existing);
  removeWordSlot(dictionary, word);
  if (existing > word) --existing;
  repointLinks(dictionary, word, existing);
  return WordChange::Merged;
}

}  // namespace qwell
