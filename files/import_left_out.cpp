// SPDX-License-Identifier: MIT

#include "files/import_left_out.h"

#include <string>

namespace qwell {

// Turns an import's tally into one notice, or into nothing when the tally reports no loss. All
// four counts are printed once there is a notice, so some of them may read 0 beside the one that
// caused it.
std::optional<UserMessage> leftOutNotice(const LearningTally& imported) {
  if (!imported.anythingLeftOut()) return std::nullopt;
  std::string text = "Part of the text was left out: " + std::to_string(imported.wordsLeftOut) +
                     " word occurrences (the Dictionary was full), " +
                     std::to_string(imported.linksLeftOut) + " links (a word had 200), " +
                     std::to_string(imported.countsHeld) + " counts held at 255 and " +
                     std::to_string(imported.buffersDropped) +
                     " running buffers dropped without a full stop.  Dictionary, Statistics "
                     "shows more.";
  return UserMessage{text, "Not Everything Fitted", STYLE_INFORMATION};
}

}  // namespace qwell
