#pragma once
// SPDX-License-Identifier: MIT
// The steps of the walk that made a reply, kept so that the reply can be
// explained: where each step stood, what it chose and by what share.

#include <cstdint>
#include <vector>

namespace qwell {

struct WalkStep {
  std::int16_t from;
  std::int16_t to;
  // The chosen link's count and the table's total at the moment of the draw.
  std::uint8_t count;
  std::uint16_t total;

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
