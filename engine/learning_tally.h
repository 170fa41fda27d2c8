#pragma once
// SPDX-License-Identifier: MIT
// What learning took in and what the Dictionary's limits left out, counted
// for a whole import or for the typed lines of a run. Counting changes
// nothing that is learned.

#include <cstdint>

namespace qwell {

struct LearningTally {
  std::uint64_t linesRead = 0;
  std::uint64_t sentencesLearned = 0;
  std::uint64_t wordsAdded = 0;
  // Occurrences of a new word that found all 1500 slots in use.
  std::uint64_t wordsLeftOut = 0;
  // Steps from a word that had 200 links already to a word not among them.
  std::uint64_t linksLeftOut = 0;
  // Steps over a link whose count had reached 255.
  std::uint64_t countsHeld = 0;
  // Running buffers of an import that filled up without a full stop.
  std::uint64_t buffersDropped = 0;

  bool anythingLeftOut() const {
    return wordsLeftOut != 0 || linksLeftOut != 0 || countsHeld != 0 || buffersDropped != 0;
  }
  LearningTally& operator+=(const LearningTally& more) {
    linesRead += more.linesRead;
    sentencesLearned += more.sentencesLearned;
    wordsAdded += more.wordsAdded;
    wordsLeftOut += more.wordsLeftOut;
    linksLeftOut += more.linksLeftOut;
    countsHeld += more.countsHeld;
    buffersDropped += more.buffersDropped;
    return *this;
  }
  friend bool operator==(const LearningTally&, const LearningTally&) = default;
};

}  // namespace qwell
