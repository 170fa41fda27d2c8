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
  lastLinkTo_.assign(SLOT_COUNT, NO_LINK);
  links_.clear();
  // The one pass over the links, each word's table in slot order; a second
  // link from the same word to the same successor adds to the first.
  for (int from = 0; from <= words; ++from) {
    const LinkTable& table = dictionary.links(from);
    const std::uint32_t firstOfTable = std::uint32_t(links_.size());
    for (int j = 1; j <= table.linkCount(); ++j) {
      unsigned to = table.successor(j);
      if (to > unsigned(words)) continue;  // only a damaged table points past the words
      totals_[to] += unsigned(table.count(j));
      std::uint32_t& last = lastLinkTo_[to];
      if (last != NO_LINK && last >= firstOfTable) {
        links_[last].count = std::uint16_t(links_[last].count + table.count(j));
        continue;
      }
      last = std::uint32_t(links_.size());
      links_.push_back({WordIndex(from), WordIndex(to), std::uint16_t(table.count(j))});
      ++starts_[to + 1];
    }
  }
  // Sorted by successor, keeping slot order within each: a counting sort.
  for (int w = 0; w < SLOT_COUNT; ++w) starts_[std::size_t(w) + 1] += starts_[std::size_t(w)];
  entries_.resize(links_.size());
  std::vector<std::uint32_t>& next = lastLinkTo_;
  for (int w = 0; w < SLOT_COUNT; ++w) next[std::size_t(w)] = starts_[std::size_t(w)];
  for (const Link& link : links_) entries_[next[std::size_t(link.to)]++] = {link.from, link.count};
}

}  // namespace qwell
