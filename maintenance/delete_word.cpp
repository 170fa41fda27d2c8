// SPDX-License-Identifier: MIT

#include "maintenance/delete_word.h"

#include "maintenance/link_renumbering.h"
#include "maintenance/vocabulary_messages.h"
#include "maintenance/word_list.h"

namespace qwell {

// Refuses an empty vocabulary, looks up the selected word and, once confirmed, deletes it. The
// number found by chooseWordToDelete is what deleteChosenWord needs, and 0 means that no word was
// found.
std::optional<UserMessage> refuseEmptyVocabulary(const Dictionary& dictionary) {
  if (dictionary.wordCount() <= 0) return emptyVocabularyMessage();
  return std::nullopt;
}

WordChoice chooseWordToDelete(const Dictionary& dictionary, std::string& selection) {
  int word = findWordIndex(dictionary, selection);
  if (word == 0) return {0, unknownWordMessage(selection, "Cannot delete word")};
  return {word,
          {joinShort({"Are you sure you wish to delete the word \"", selection, "\""}),
           "Confirm Delete Word", STYLE_QUESTION}};
}

UserMessage deleteChosenWord(Dictionary& dictionary, int word) {
  removeWordSlot(dictionary, word);
  // Takes the number the word had before its slot went, as the links still use the old numbering.
  dropLinksTo(dictionary, word);
  return {"Word deleted and links updated successfully.", "Deleted Okay", STYLE_INFORMATION};
}

}  // namespace qwell
