// SPDX-License-Identifier: MIT

#include "maintenance/dictionary_statistics.h"

namespace qwell {

// Goes through every link table once for the totals and the fullest word, then through the
// boundary word's table for the commonest start; the other functions turn such figures and a tally
// into text.
DictionaryStatistics gatherStatistics(const Dictionary& dictionary) {
  DictionaryStatistics figures;
  figures.words = dictionary.wordCount();
  int mostLinks = 0;
  // Slot 0 is the boundary word, so three words mean slots 0 to 3.
  for (int slot = 0; slot <= dictionary.wordCount(); ++slot) {
    const LinkTable& table = dictionary.links(slot);
    int n = table.linkCount();
    figures.links += std::uint64_t(n);
    for (int j = 1; j <= n; ++j) {
      if (table.count(j) >= MAX_LINK_COUNT) ++figures.linksAtCeiling;
    }
    // Its links are in the totals above, but it is no word and must not win below.
    if (slot == BOUNDARY_WORD) continue;
    if (n >= MAX_LINKS) ++figures.fullWords;
    if (n > mostLinks) {
      mostLinks = n;
      figures.mostLinkedWord = slot;
    }
  }
  const LinkTable& starts = dictionary.links(BOUNDARY_WORD);
  int highest = 0;
  for (int j = 1; j <= starts.linkCount(); ++j) {
    // Strictly greater, so the first of equals stays: counts 2, 5, 5 choose the second link.
    if (starts.count(j) > highest) {
      highest = starts.count(j);
      figures.commonestStart = int(starts.successor(j));
      figures.commonestStartCount = highest;
    }
  }
  return figures;
}

std::string leftOutText(const LearningTally& learned) {
  std::vector<std::string> phrases = leftOutPhrases(learned, LeftOutWording::Short);
  if (phrases.empty()) return "nothing";
  std::string text;
  // The text is empty only before the first phrase, so commas stand between phrases alone.
  for (const std::string& phrase : phrases) text += (text.empty() ? "" : ", ") + phrase;
  return text;
}

std::vector<std::string> statisticsLines(const DictionaryStatistics& statistics,
                                         const LearningTally& learned) {
  return {
      "words: " + std::to_string(statistics.words) + " of " + std::to_string(MAX_WORD_INDEX),
      "links: " + std::to_string(statistics.links),
      "words with 200 links: " + std::to_string(statistics.fullWords),
      "links at 255: " + std::to_string(statistics.linksAtCeiling),
      "left out: " + leftOutText(learned),
  };
}

}  // namespace qwell
