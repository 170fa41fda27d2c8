#pragma once
// SPDX-License-Identifier: MIT
// Records sentences in the Dictionary as counted word-to-word links.

#include <string_view>

#include "engine/dictionary.h"

namespace qwell {

// Cuts the sentence into words at its blanks (an empty sentence is one empty
// word), finds or adds each word and counts the chain boundary, words,
// boundary. A word longer than 50 characters is cut to its first 50 before
// the lookup. With all 1500 slots used a new word is left out and the chain
// goes on from the word before it; a sentence with no word found or stored
// records nothing.
void learnSentence(Dictionary& dictionary, std::string_view sentence);

// Counts one step from `from` to `to`: raises an existing link (a count stops
// at 255 and then the total stays too) or appends a new one while the table
// has fewer than 200.
void addLink(Dictionary& dictionary, int from, int to);

}  // namespace qwell
