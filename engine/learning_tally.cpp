// SPDX-License-Identifier: MIT

#include "engine/learning_tally.h"

namespace qwell {

// The caller passes both forms whole, since the plural may fall inside the phrase ("counts held at
// 255"); a count of 0 takes `many`.
std::string countOf(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::vector<std::string> leftOutPhrases(const LearningTally& tally, LeftOutWording wording) {
  bool why = wording == LeftOutWording::WithReasons;
  std::vector<std::string> phrases;
  // Appends to `phrases` by reference, so the order of the calls below is the order of the result.
  auto add = [&](std::uint64_t count, std::string_view one, std::string_view many,
                 std::string_view reason) {
    if (count == 0) return;
    phrases.push_back(countOf(count, one, many) + (why ? std::string(reason) : std::string()));
  };
  add(tally.wordsLeftOut, "word occurrence", "word occurrences", " (the Dictionary was full)");
  add(tally.linksLeftOut, "link", "links", " (a word had 200)");
  // The reason is empty because the noun already names the limit, so both wordings read the same
  // here.
  add(tally.countsHeld, "count held at 255", "counts held at 255", "");
  if (why) {
    add(tally.buffersDropped, "running buffer dropped without a full stop",
        "running buffers dropped without a full stop", "");
  } else {
    add(tally.buffersDropped, "buffer dropped", "buffers dropped", "");
  }
  return phrases;
}

}  // namespace qwell
