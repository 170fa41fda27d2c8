// SPDX-License-Identifier: MIT

#include "engine/predecessor_index.h"

namespace qwell {

namespace {

constexpr std::uint32_t NO_LINK = ~std::uint32_t(0);

}  // namespace

void PredecessorIndex::update(const Dictionary& dictionary) {
  if (madeFrom_ == &dictionary && madeAt_ == dictionary.changes()) return;
  make(dictionary);
  madeFrom_ = &dictionary;
  madeAt_ = dictionary.changes();
}

std::span<const Predecessor> PredecessorIndex::of(int word) const {
  if (starts_.empty() || word < 0 || word > MAX_WORD_INDEX) return {};
  return {entries_.data() + starts_[std::size_t(word)],
          entries_.data() + starts_[std::size_t(word) + 1]};
}

std::uint32_t PredecessorIndex::totalInto(int word) const {
  if (totals_.empty() || word < 0 || word > MAX_WORD_INDEX) return 0;
  return totals_[std::size_t(word)];
}

void PredecessorIndex::make(const Dictionary& dictionary) {
  const int words = dictionary.wordCount();
  starts_.assign(SLOT_COUNT + 1, 0);
  totals_.assign(SLOT_COUNT, 0);
  // Counted first, so that each word's predecessors get their place; a
  // second link from the same word to the same successor adds to the first.
  std::vector<std::uint32_t>& lastFrom = scratch_;
  lastFrom.assign(SLOT_COUNT, NO_LINK);
  for (int from = 0; from <= words; ++from) {
    const LinkTable& table = dictionary.links(from);
    for (int j = 1; j <= table.linkCount(); ++j) {
      unsigned to = table.successor(j);
      if (to > unsigned(words)) continue;  // only a damaged table points past the words
      totals_[to] += unsigned(table.count(j));
      if (lastFrom[to] == std::uint32_t(from)) continue;
      lastFrom[to] = std::uint32_t(from);
      ++starts_[to + 1];
    }
  }
  for (int w = 0; w < SLOT_COUNT; ++w) starts_[std::size_t(w) + 1] += starts_[std::size_t(w)];
  entries_.resize(starts_[SLOT_COUNT]);
  std::vector<std::uint32_t>& next = lastFrom;
  for (int w = 0; w < SLOT_COUNT; ++w) next[std::size_t(w)] = starts_[std::size_t(w)];
  for (int from = 0; from <= words; ++from) {
    const LinkTable& table = dictionary.links(from);
    for (int j = 1; j <= table.linkCount(); ++j) {
      unsigned to = table.successor(j);
      if (to > unsigned(words)) continue;
      std::uint32_t& at = next[to];
      // In rising slot order the same word's earlier link, if any, is the
      // last one placed.
      if (at > starts_[to] && entries_[at - 1].word == from) {
        entries_[at - 1].count = std::uint16_t(entries_[at - 1].count + table.count(j));
        continue;
      }
      entries_[at++] = {WordIndex(from), std::uint16_t(table.count(j))};
    }
  }
}

}  // namespace qwell
