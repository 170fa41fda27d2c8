#pragma once
// SPDX-License-Identifier: MIT
// The link tables read the other way round: for each word, the words that
// have come straight before it and how often. Made when it is asked for
// (two passes over the links: one counts each word's predecessors, one puts
// them in place), and kept until the Dictionary changes.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/dictionary.h"

namespace qwell {

struct Predecessor {
  WordIndex word;
  // The counts of every link from `word` to this one (a merge can leave two).
  std::uint16_t count;
};

class PredecessorIndex {
 public:
  // Makes the index again when the Dictionary may have changed since it was
  // made, or when it was made from another Dictionary; otherwise does nothing.
  void update(const Dictionary& dictionary);

  // The words that link to `word`, in rising slot order (the boundary word
  // first, when sentences have begun with it). Empty before update().
  std::span<const Predecessor> of(int word) const;
  // The sum of the counts into `word`: up to 1501 × 255, past 16 bits.
  std::uint32_t totalInto(int word) const;

 private:
  void make(const Dictionary& dictionary);

  const Dictionary* madeFrom_ = nullptr;
  std::uint64_t madeAt_ = 0;
  // Word w's predecessors are entries_[starts_[w]] up to entries_[starts_[w + 1]].
  std::vector<std::uint32_t> starts_;
  std::vector<Predecessor> entries_;
  std::vector<std::uint32_t> totals_;
  // Scratch of the making, kept so that making it again allocates nothing.
  std::vector<std::uint32_t> scratch_;
};

}  // namespace qwell
