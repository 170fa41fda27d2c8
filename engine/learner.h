#pragma once
// SPDX-License-Identifier: MIT
// Records sentences in the Dictionary as counted word-to-word links.

#include <span>
#include <string_view>

#include "engine/count_step.h"
#include "engine/dictionary.h"
#include "engine/learning_tally.h"
#include "engine/word_key.h"

namespace qwell {

// Cuts the sentence into words at its blanks (an empty sentence is one empty
// word), finds or adds each word and counts the chain boundary, words,
// boundary. A word longer than 50 characters is cut to its first 50 before
// the lookup. With all 1500 slots used a new word is left out and the chain
// goes on from the word before it; a sentence with no word found or stored
// records nothing. With a tally, what was added and left out is counted in
// it as well.
void learnSentence(Dictionary& dictionary, std::string_view sentence,
                   LearningTally* tally = nullptr);

// A word of a sentence as the one pass over a typed line or an imported text
// hands it on: its text, cut to 50 characters, and its key.
struct SentenceWord {
  std::string_view text;
  WordKey key;
};

// Finds a word of at most 50 characters, or stores it in the next slot when
// it is new; 0 when it is new and all 1500 slots are used.
inline int findOrAddWord(Dictionary& dictionary, const WordKey& key, std::string_view word,
                         LearningTally* tally) {
  const int found = dictionary.findWord(key, word);
  if (found != 0) return found;
  const int added = dictionary.appendWord(word);
  if (tally != nullptr) ++(added != 0 ? tally->wordsAdded : tally->wordsLeftOut);
  return added;
}

// The chain boundary, words, boundary of one sentence, as its words come:
// each word is found or added, and each step handed to `countStep(from,
// to)`. A word with no free slot is left out and the chain goes on from the
// word before it; a sentence with no word found or stored hands on nothing.
template <typename CountStep>
class WordChain {
 public:
  WordChain(Dictionary& dictionary, LearningTally* tally, CountStep countStep)
      : dictionary_(dictionary), tally_(tally), countStep_(countStep) {
    if (tally_ != nullptr) ++tally_->sentencesLearned;
  }

  void take(const WordKey& key, std::string_view word) {
    const int current = findOrAddWord(dictionary_, key, word, tally_);
    if (current == 0) return;
    countStep_(previous_, current);
    previous_ = current;
  }

  // Words are never in slot 0, so a chain still at the boundary has none.
  void end() {
    if (previous_ != BOUNDARY_WORD) countStep_(previous_, BOUNDARY_WORD);
  }

 private:
  Dictionary& dictionary_;
  LearningTally* tally_;
  CountStep countStep_;
  int previous_ = BOUNDARY_WORD;
};

// Hands on the chain of a sentence already cut into its words (at least
// one, the empty word too), each word found or added.
template <typename CountStep>
void chainWords(Dictionary& dictionary, std::span<const SentenceWord> words, LearningTally* tally,
                CountStep countStep) {
  WordChain chain(dictionary, tally, countStep);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i + 2 < words.size()) dictionary.prefetchWord(words[i + 2].key);
    chain.take(words[i].key, words[i].text);
  }
  chain.end();
}

// Records a sentence already cut into its words, as learnSentence records
// the sentence they make up.
void learnWords(Dictionary& dictionary, std::span<const SentenceWord> words,
                LearningTally* tally = nullptr);

// Counts one step from `from` to `to`: raises an existing link (a count stops
// at 255 and then the total stays too) or appends a new one while the table
// has fewer than 200. Says which of these it was.
LinkOutcome addLink(Dictionary& dictionary, int from, int to);

// Adds what counting a step left out to the tally, when there is one.
inline void countLeftOut(LearningTally* tally, LinkOutcome outcome) {
  if (tally == nullptr) return;
  if (outcome == LinkOutcome::Held) ++tally->countsHeld;
  if (outcome == LinkOutcome::LeftOut) ++tally->linksLeftOut;
}

}  // namespace qwell
