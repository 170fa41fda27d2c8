// SPDX-License-Identifier: MIT

#include "maintenance/vocabulary_messages.h"

#include "engine/short_string.h"

namespace qwell {

// Builds the vocabulary commands' information boxes; joinShort bounds the unknown-word text, while
// the caption is passed on uncut.
UserMessage emptyVocabularyMessage() {
  return {"There are no words in QWELL's vocabulary.", "Empty Vocabulary", STYLE_INFORMATION};
}

UserMessage unknownWordMessage(std::string_view text, std::string_view caption) {
  // The opening words take 30 of the 255 characters, so a word of 225 or more drops the closing
  // quote.
  return {joinShort({"QWELL does not know the word \"", text, "\""}), std::string(caption),
          STYLE_INFORMATION};
}

std::string joinShort(std::initializer_list<std::string_view> parts) {
  ShortString joined;
  for (std::string_view part : parts) joined.append(part);
  return std::string(joined.view());
}

}  // namespace qwell
