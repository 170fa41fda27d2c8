// SPDX-License-Identifier: MIT

#include "files/import_left_out.h"

#include <string>

namespace qwell {

// Turns an import's tally into one sentence for the user, or nothing when it yields no phrases.
std::optional<UserMessage> leftOutNotice(const LearningTally& imported) {
  std::vector<std::string> phrases = leftOutPhrases(imported, LeftOutWording::WithReasons);
  if (phrases.empty()) return std::nullopt;
  std::string text = "Part of the text was left out: ";
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    // Three phrases join as "a, b and c", two as "a and b".
    if (i > 0) text += i + 1 == phrases.size() ? " and " : ", ";
    text += phrases[i];
  }
  text += ".  Dictionary, Statistics shows more.";
  return UserMessage{text, "Not Everything Fitted", STYLE_INFORMATION};
}

}  // namespace qwell
