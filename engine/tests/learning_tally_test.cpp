// SPDX-License-Identifier: MIT
// What the limits left out, as every place says it: only the counts that
// are not zero, each in the singular where it is one.

#include "engine/learning_tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qwell {
namespace {

// Checks the phrases that leftOutPhrases makes from a tally of what was left out. This helper
// fills a tally from four numbers, and each row of the table pairs one tally with the phrases
// expected in the short wording and in the wording with reasons. Phrases come in the order words,
// links, held counts, buffers, and a zero count leaves no gap or empty phrase.
LearningTally leftOut(std::uint64_t words, std::uint64_t links, std::uint64_t held,
                      std::uint64_t dropped) {
  LearningTally tally;
  tally.wordsLeftOut = words;
  tally.linksLeftOut = links;
  tally.countsHeld = held;
  tally.buffersDropped = dropped;
  return tally;
}

TEST(LeftOutPhrases, NameOnlyWhatIsNotZeroInTheSingularWhereItIsOne) {
  struct Case {
    const char* name;
    LearningTally tally;
    std::vector<std::string> brief, withReasons;
  };
  // The rows cover no phrase, each phrase in the singular, and plurals with a zero between them.
  // Held counts read the same in both wordings.
  std::vector<Case> cases = {
      {"nothing", leftOut(0, 0, 0, 0), {}, {}},
      {"one buffer",
       leftOut(0, 0, 0, 1),
       {"1 buffer dropped"},
       {"1 running buffer dropped without a full stop"}},
      {"one of each",
       leftOut(1, 1, 1, 1),
       {"1 word occurrence", "1 link", "1 count held at 255", "1 buffer dropped"},
       {"1 word occurrence (the Dictionary was full)", "1 link (a word had 200)",
        "1 count held at 255", "1 running buffer dropped without a full stop"}},
      {"many, and a zero between",
       leftOut(2, 0, 300, 0),
       {"2 word occurrences", "300 counts held at 255"},
       {"2 word occurrences (the Dictionary was full)", "300 counts held at 255"}},
      {"links only", leftOut(0, 7, 0, 0), {"7 links"}, {"7 links (a word had 200)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leftOutPhrases(c.tally, LeftOutWording::Short), c.brief) << c.name;
    EXPECT_EQ(leftOutPhrases(c.tally, LeftOutWording::WithReasons), c.withReasons) << c.name;
  }
}

}  // namespace
}  // namespace qwell
