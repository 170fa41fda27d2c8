// SPDX-License-Identifier: MIT

#include "maintenance/correct_spelling.h"

#include <algorithm>

#include "maintenance/link_renumbering.h"
#include "maintenance/vocabulary_messages.h"
#include "maintenance/word_list.h"

namespace qwell {

// Renames a word, or merges it into the word that already has the wanted spelling.
// chooseCorrection only reads the dictionary and gives the word's number with the question; after
// a Yes that number goes to correctChosenWord, so words must not be renumbered in between.
WordChoice chooseCorrection(const Dictionary& dictionary, std::string& selection,
                            std::string& spelling) {
  if (spelling.empty()) {
    return {0, {"You must specify the correct spelling.", "Incomplete Information", STYLE_STOP}};
  }
  int word = findWordIndex(dictionary, selection);
  if (word == 0) return {0, unknownWordMessage(selection, "Cannot Correct Spelling")};
  lowerCaseAsciiLetters(spelling);
  return {word,
          {joinShort({"Are you sure you wish to change the word \"", selection, "\" to \"",
                      spelling, "\""}),
           "Confirm Correct Word", STYLE_QUESTION}};
}

void applySpellingCorrection(Dictionary& dictionary, int word, std::string_view spelling) {
  // Looked up as it would be stored, so a longer text cannot make a second
  // word with the same 50 characters.
  spelling = spelling.substr(0, std::min(spelling.find('\0'), std::size_t(MAX_WORD_LENGTH)));
  int existing = dictionary.findWord(spelling);
  // Merging a word into itself and then removing its slot would lose it.
  if (existing == word) return;
  if (existing == 0) {
    dictionary.setWordText(word, spelling);
    return;
  }
  // The links must be merged while `word` still has its slot.
  mergeLinkTable(dictionary, word, existing);
  removeWordSlot(dictionary, word);
  // Removing a slot moves the later words down by one: with word 3 merged into 7, the target is
  // now 6.
  if (existing > word) --existing;
  repointLinks(dictionary, word, existing);
}

UserMessage correctChosenWord(Dictionary& dictionary, int word, std::string_view spelling) {
  applySpellingCorrection(dictionary, word, spelling);
  return {"Word corrected and links updated successfully.", "Correct Operation Complete",
          STYLE_INFORMATION};
}

}  // namespace qwell
