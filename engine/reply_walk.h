#pragma once
// SPDX-License-Identifier: MIT
// The steps of the walk that made a reply, kept so that the reply can be
// explained: where each step stood, what it chose and by what share.

#include <cstdint>
#include <vector>

namespace qwell {

// A forward step goes from a word to one that followed it; a backward step,
// in a reply about a word, from a word back to one that came before it.
enum class WalkDirection : std::uint8_t { Forward, Backward };

struct WalkStep {
  // Where the step stood and what it chose.
  std::int16_t from;
  std::int16_t to;
  // At the moment of the draw: forward, the chosen link's count and the
  // table's total; backward, the count of to -> from and all the counts
  // into `from`.
  std::uint16_t count;
  std::uint32_t total;
  WalkDirection direction = WalkDirection::Forward;

  friend bool operator==(const WalkStep&, const WalkStep&) = default;
};

class ReplyWalk {
 public:
  // Forgets the steps but keeps their room, so a new walk allocates nothing
  // until it is longer than every walk before it.
  void start() {
    steps_.clear();
    made_ = true;
  }
  void add(const WalkStep& step) { steps_.push_back(step); }
  // Nothing to explain: no reply yet, or the Dictionary changed since.
  void forget() {
    steps_.clear();
    made_ = false;
  }

  // Whether a reply was walked and the Dictionary is still as it walked it.
  bool made() const { return made_; }
  const std::vector<WalkStep>& steps() const { return steps_; }

 private:
  std::vector<WalkStep> steps_;
  bool made_ = false;
};

}  // namespace qwell
