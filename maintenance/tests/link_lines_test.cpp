// SPDX-License-Identifier: MIT

#include "maintenance/link_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "maintenance/tests/table_builder.h"

namespace qwell {
namespace {

using ::testing::ElementsAre;
using testing::namedWords;
using testing::setLinks;

// Checks the rounding of shares and the finished lines of the full list. The tables are set by
// hand, so that counts and totals are exact and a table can hold two entries for one successor.
TEST(LinkPercent, QuotientFirstThenHalvesAwayFromZero) {
  struct Case {
    int count;
    unsigned total;
    int percent;
  };
  for (const Case& c : std::initializer_list<Case>{
           {1, 8, 13},
           {3, 8, 38},
           {4, 8, 50},
           {1, 3, 33},
           {2, 3, 67},
           {23, 40, 57},  // 23 / 40 * 100 is just below 57.5; 23 * 100 / 40 would give 58
           {255, 255, 100},
           {1, 51000, 0},
           {255, 40000, 1},  // a total above 32767 is read unsigned
           {1, 0, 0},
       }) {
    EXPECT_EQ(linkPercent(c.count, c.total), c.percent) << c.count << "/" << c.total;
  }
}

TEST(BuildLinkLines, SortsLinesByTheirText) {
  auto d = namedWords(3);
  d->setWordText(1, "pet");
  d->setWordText(2, "cat");
  d->setWordText(3, "dog");
  // The total is 1 + 3 + 4 = 8, so 12.5 and 37.5 both round up and the shares add up to 101. The
  // full stop sorts before the letters, which brings the last link to the front.
  setLinks(*d, 1, {{2, 1}, {3, 3}, {0, 4}});
  EXPECT_THAT(buildLinkLines(*d, "pet").entries(),
              ElementsAre(".    (50%)", "cat    (13%)", "dog    (38%)"));
}

TEST(BuildLinkLines, EqualLinesAppearOnce) {
  auto d = namedWords(3);
  // A merge can leave two entries for one successor.
  setLinks(*d, 1, {{2, 1}, {3, 1}, {2, 1}});
  // Each entry is measured alone against the total of 3, so w2 shows 33% and not a combined 67%.
  EXPECT_THAT(buildLinkLines(*d, "w1").entries(), ElementsAre("w2    (33%)", "w3    (33%)"));
}

TEST(BuildLinkLines, UnknownWordListsTheBoundaryWordsLinks) {
  auto d = namedWords(2);
  setLinks(*d, 0, {{1, 1}, {2, 2}});
  EXPECT_THAT(buildLinkLines(*d, "nothing").entries(), ElementsAre("w1    (33%)", "w2    (67%)"));
  // A known word without links gives an empty list; the boundary word's links appear only when the
  // text is not found.
  EXPECT_TRUE(buildLinkLines(*d, "w1").empty());
}

}  // namespace
}  // namespace qwell
