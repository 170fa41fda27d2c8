#pragma once
// SPDX-License-Identifier: MIT
// The lines of the full vocabulary list: each successor of a word with its
// share of the word's links in per cent.

#include <string_view>

#include "engine/dictionary.h"
#include "engine/predecessor_index.h"
#include "maintenance/word_list.h"

namespace qwell {

// count / total * 100 in floating point, the quotient first, rounded to the
// nearest whole number with halves away from zero. 0 for a total of 0.
int linkPercent(int count, unsigned total);

// The sorted, distinct lines "successor    (P%)" of the lowest word whose
// text is `currentWord`, or of the boundary word when there is none.
WordList buildLinkLines(const Dictionary& dictionary, std::string_view currentWord);

// The sorted, distinct lines "<- predecessor    (P%)" of word `word`: each
// word that has come before it, with its share of all the counts into it.
WordList buildPredecessorLines(const Dictionary& dictionary, PredecessorIndex& predecessors,
                               int word);

}  // namespace qwell
