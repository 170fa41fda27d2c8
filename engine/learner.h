#pragma once
// SPDX-License-Identifier: MIT
// Records sentences in the Dictionary as counted word-to-word links.

#include <span>
#include <string_view>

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

// A word of a sentence as the import's one pass hands it on: its text, cut
// to 50 characters, and its key.
struct SentenceWord {
  std::string_view text;
  WordKey key;
};

// Records a sentence already cut into its words (at least one, the empty
// word too), as learnSentence records the sentence they make up.
void learnWords(Dictionary& dictionary, std::span<const SentenceWord> words,
                LearningTally* tally = nullptr);

// Counts one step from `from` to `to`: raises an existing link (a count stops
// at 255 and then the total stays too) or appends a new one while the table
// has fewer than 200. Says which of these it was.
enum class LinkOutcome { Counted, Added, Held, LeftOut };
LinkOutcome addLink(Dictionary& dictionary, int from, int to);

}  // namespace qwell
