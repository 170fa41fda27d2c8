#pragma once
// SPDX-License-Identifier: MIT
// Figures of what the Dictionary holds, for the Statistics dialog and the
// plain mode's --stats lines.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/dictionary.h"
#include "engine/learning_tally.h"

namespace qwell {

struct DictionaryStatistics {
  int words = 0;
  // The links of every table, the boundary word's included.
  std::uint64_t links = 0;
  // Words (the boundary word not counted) whose tables hold 200 links.
  int fullWords = 0;
  // Links, in every table, whose count has reached 255.
  std::uint64_t linksAtCeiling = 0;
  // The word with the most links (the lowest such index), or 0 when no word
  // has a link.
  int mostLinkedWord = 0;
  // The successor of the boundary word's link with the highest count (the
  // first such link), or -1 when no sentence has been learned.
  int commonestStart = -1;
  int commonestStartCount = 0;
};

DictionaryStatistics gatherStatistics(const Dictionary& dictionary);

// "words: N of 1500", "links: L", "words with 200 links: F",
// "links at 255: C", and "left out: " with leftOutText.
std::vector<std::string> statisticsLines(const DictionaryStatistics& statistics,
                                         const LearningTally& learned);

// "3 word occurrences, 1 link, 2 buffers dropped": each count that is not
// zero, in the singular where it is one; "nothing" when none is.
std::string leftOutText(const LearningTally& learned);

}  // namespace qwell
