#pragma once
// SPDX-License-Identifier: MIT
// What learning took in and what the Dictionary's limits left out, counted
// for a whole import or for the typed lines of a run. Counting changes
// nothing that is learned.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// "1 line", "2 lines": a count with its noun, in the singular where it is one.
std::string countOf(std::uint64_t count, std::string_view one, std::string_view many);

enum class LeftOutWording { Short, WithReasons };

// What the limits left out, a phrase for each count that is not zero:
// "1 word occurrence", "3 links", "2 counts held at 255", "1 buffer
// dropped". With reasons, as the notice after an import says it: "1 word
// occurrence (the Dictionary was full)", "3 links (a word had 200)", "1
// running buffer dropped without a full stop". Empty when nothing was.
std::vector<std::string> leftOutPhrases(const LearningTally& tally, LeftOutWording wording);

}  // namespace qwell
