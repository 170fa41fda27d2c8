#pragma once
// SPDX-License-Identifier: MIT
// Taking a word out of the Dictionary and bringing every link table into
// line with the new numbering.

#include "engine/dictionary.h"

namespace qwell {

// Moves the slots above k down by one, clears the vacated last slot and
// lowers wordCount. Links in other tables are left for the caller.
// 1 <= k <= wordCount.
void removeWordSlot(Dictionary& dictionary, int k);

// After removeWordSlot(k): in every table 0..wordCount drops the links to k
// (their counts leave the total) and moves successors above k down by one.
// A table whose every link led to k becomes one link to the boundary word
// with count 1, so the word still ends a sentence.
void dropLinksTo(Dictionary& dictionary, int k);

// Adds the links of word `from` into the table of word `into`, in table
// order: a successor already there gets the count added when the sum stays
// within 255 (else it is left out), a new one is appended while the table
// has room. from != into.
void mergeLinkTable(Dictionary& dictionary, int from, int into);

// After removeWordSlot(removed): in every table 0..wordCount the links to
// `removed` lead to `kept` (already in the new numbering) and successors
// above `removed` move down by one. Entries are not combined.
void repointLinks(Dictionary& dictionary, int removed, int kept);

}  // namespace qwell
