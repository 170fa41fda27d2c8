// SPDX-License-Identifier: MIT

#include "maintenance/link_renumbering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/invariants.h"
#include "engine/learner.h"
#include "maintenance/tests/table_builder.h"

namespace qwell {
namespace {

using ::testing::ElementsAre;
using testing::learned;
using testing::Links;
using testing::linksOf;
using testing::namedWords;
using ::testing::Pair;
using testing::setLinks;

// Checks deletion, merging and repointing on small tables. Deletion runs in its required order,
// slots before links, because dropLinksTo walks the tables 0..wordCount as they lie after the
// move. Some tables are learned from sentences; others are set by hand to reach states such as a
// full table or a repeated successor. linksOf reads a table in its stored order, so the
// comparisons check the order of links as well as their counts.
void deleteWordAt(Dictionary& dictionary, int k) {
  removeWordSlot(dictionary, k);
  dropLinksTo(dictionary, k);
}

TEST(DeleteWord, DropsLinksToTheWordAndRenumbersTheRest) {
  // 1 the, 2 cat, 3 sat, 4 dog, 5 a
  auto d = learned({"the cat sat", "the dog sat", "a cat", "a dog"});
  deleteWordAt(*d, 2);

  EXPECT_EQ(d->wordCount(), 4);
  EXPECT_EQ(d->wordText(2), "sat");
  EXPECT_EQ(d->wordText(3), "dog");
  EXPECT_EQ(d->wordText(4), "a");
  // The vacated slot now lies beyond wordCount, yet its text and its links must both be cleared.
  EXPECT_EQ(d->wordText(5), "");
  EXPECT_TRUE(d->links(5).isEmpty());
  // "the" keeps its link to dog, renumbered, and the cat link's count leaves its total.
  EXPECT_THAT(linksOf(*d, 1), ElementsAre(Pair(3u, 1)));
  EXPECT_EQ(d->links(1).total(), 1u);
  // "a" had cat then dog: only dog is left.
  EXPECT_THAT(linksOf(*d, 4), ElementsAre(Pair(3u, 1)));
  // The boundary word's successors: the (1) stays, a (5) becomes 4.
  EXPECT_THAT(linksOf(*d, 0), ElementsAre(Pair(1u, 2), Pair(4u, 2)));
  EXPECT_EQ(d->findWord("dog"), 3);
  EXPECT_EQ(checkInvariants(*d), std::nullopt);
}

// The boundary word has a single link, to word 1 with count 2. Dropping it brings the link count
// to 0, so a link to the boundary word itself with count 1 takes its place and the total becomes
// 1.
TEST(DeleteWord, OnlyWordLeavesTheBoundaryLinkedToItself) {
  auto d = learned({"hello", "hello"});
  deleteWordAt(*d, 1);
  EXPECT_EQ(d->wordCount(), 0);
  EXPECT_THAT(linksOf(*d, 0), ElementsAre(Pair(0u, 1)));
  EXPECT_EQ(d->links(0).total(), 1u);
  EXPECT_TRUE(d->links(1).isEmpty());
  EXPECT_EQ(d->wordText(1), "");
  EXPECT_EQ(checkInvariants(*d), std::nullopt);
}

// "big" led to "cat" twice and nowhere else, so its table falls back to one link to the boundary
// word. "small" moves from 3 to 2.
TEST(DeleteWord, WordWhoseOnlySuccessorGoesEndsSentencesInstead) {
  auto d = learned({"big cat", "big cat", "small"});
  deleteWordAt(*d, 2);
  EXPECT_THAT(linksOf(*d, 1), ElementsAre(Pair(0u, 1)));
  EXPECT_EQ(d->links(1).total(), 1u);
  // Every sentence began with a kept word here, so the boundary keeps its links.
  EXPECT_THAT(linksOf(*d, 0), ElementsAre(Pair(1u, 2), Pair(2u, 1)));
}

// With k equal to wordCount no slot is copied and no successor lies above k, so clearing the slot
// and dropping the links is all that happens.
TEST(DeleteWord, LastWordMovesNothing) {
  auto d = learned({"one two three"});
  deleteWordAt(*d, 3);
  EXPECT_EQ(d->wordCount(), 2);
  EXPECT_EQ(d->wordText(2), "two");
  EXPECT_EQ(d->wordText(3), "");
  EXPECT_TRUE(d->links(3).isEmpty());
  EXPECT_THAT(linksOf(*d, 2), ElementsAre(Pair(0u, 1)));  // was one link to 3
  EXPECT_EQ(checkInvariants(*d), std::nullopt);
}

TEST(DeleteWord, TableWithTwoEntriesForTheWordLosesBoth) {
  auto d = namedWords(3);
  setLinks(*d, 1, {{2, 4}, {3, 1}, {2, 7}});
  // Both entries go: the total falls from 11 to 7 to 0, and at the second one the link to the
  // boundary word is written with count and total 1. The table itself has moved to slot 2 by then.
  setLinks(*d, 3, {{2, 4}, {2, 7}});
  deleteWordAt(*d, 2);
  EXPECT_THAT(linksOf(*d, 1), ElementsAre(Pair(2u, 1)));
  EXPECT_EQ(d->links(1).total(), 1u);
  EXPECT_THAT(linksOf(*d, 2), ElementsAre(Pair(0u, 1)));
  EXPECT_EQ(d->links(2).total(), 1u);
}

// The table is rebuilt from zeros and copied over the old one, which wipes whatever lay behind the
// one kept link. The copy stops one byte short, so 602 is the last byte cleared and 603 keeps its
// value.
TEST(DeleteWord, RebuiltTableClearsBytesBehindItsLinksButNeverTheLastByte) {
  auto d = namedWords(2);
  setLinks(*d, 1, {{2, 3}, {1, 5}});
  d->links(1).bytes[602] = 0x11;
  d->links(1).bytes[603] = 0xAB;
  deleteWordAt(*d, 2);
  const LinkTable& table = d->links(1);
  EXPECT_THAT(linksOf(*d, 1), ElementsAre(Pair(1u, 5)));
  EXPECT_EQ(table.bytes[7], 0);  // where the second link was
  EXPECT_EQ(table.bytes[8], 0);
  EXPECT_EQ(table.bytes[602], 0);
  EXPECT_EQ(table.bytes[603], 0xAB);
}

// Slot 3 belonged to "c" before the deletion. If its link to the boundary word were still there,
// "d" would show a count of 2 instead of 1.
TEST(DeleteWord, AWordLearnedAfterwardsStartsWithAnEmptyTable) {
  auto d = learned({"a b c"});
  deleteWordAt(*d, 1);
  learnSentence(*d, "d");
  EXPECT_EQ(d->wordText(3), "d");
  EXPECT_THAT(linksOf(*d, 3), ElementsAre(Pair(0u, 1)));
  EXPECT_EQ(checkInvariants(*d), std::nullopt);
}

TEST(MergeLinkTable, AddsCountsAndAppendsNewSuccessors) {
  auto d = namedWords(5);
  setLinks(*d, 1, {{3, 2}, {4, 250}, {5, 1}, {3, 4}});
  setLinks(*d, 2, {{4, 10}, {0, 1}});
  mergeLinkTable(*d, 1, 2);
  // 3 is appended, then found again for the second entry (3, 4) of the source;
  // 250 + 10 would pass 255, so 4 keeps 10 and its total leaves out the 250.
  EXPECT_THAT(linksOf(*d, 2), ElementsAre(Pair(4u, 10), Pair(0u, 1), Pair(3u, 6), Pair(5u, 1)));
  // 10 + 1 + 6 + 1 = 18, the sum of the counts that were kept.
  EXPECT_EQ(d->links(2).total(), 18u);
  // The source table is only read, so it still holds all four entries.
  EXPECT_THAT(linksOf(*d, 1), ElementsAre(Pair(3u, 2), Pair(4u, 250), Pair(5u, 1), Pair(3u, 4)));
}

// The limit itself is allowed: 200 + 55 = 255 is stored, while a sum of 256 would leave the
// target's count as it was.
TEST(MergeLinkTable, SumOfExactly255IsKept) {
  auto d = namedWords(2);
  setLinks(*d, 1, {{2, 200}});
  setLinks(*d, 2, {{2, 55}});
  mergeLinkTable(*d, 1, 2);
  EXPECT_THAT(linksOf(*d, 2), ElementsAre(Pair(2u, 255)));
  EXPECT_EQ(d->links(2).total(), 255u);
}

TEST(MergeLinkTable, FullTableTakesOnlySuccessorsItHas) {
  auto d = namedWords(201);
  Links full;
  for (unsigned s = 1; s <= 200; ++s) full.emplace_back(s, 255);
  // Index 6 holds successor 7, as the list starts at 1. Its low count leaves room for the 3 added
  // below, 5 + 3 = 8, while successor 201 is new and finds no free place among the 200.
  full[6].second = 5;  // successor 7
  setLinks(*d, 1, full);
  setLinks(*d, 2, {{201, 1}, {7, 3}});
  mergeLinkTable(*d, 2, 1);
  EXPECT_EQ(d->links(1).linkCount(), 200);
  EXPECT_EQ(d->links(1).count(7), 8);
  EXPECT_EQ(d->links(1).total(), 199u * 255 + 8);
}

// In table 1 the link to 2 becomes 3 and the link to 3 becomes 2, so the numbers swap. Each entry
// must be changed just once, and the counts and the total of 6 stay the same.
TEST(RepointLinks, LeadsLinksToTheKeptWordAndRenumbers) {
  auto d = namedWords(4);
  setLinks(*d, 0, {{1, 1}, {3, 1}, {4, 2}});
  setLinks(*d, 1, {{2, 1}, {3, 5}});
  removeWordSlot(*d, 2);
  // The kept word was 4, now 3.
  repointLinks(*d, 2, 3);
  EXPECT_THAT(linksOf(*d, 0), ElementsAre(Pair(1u, 1), Pair(2u, 1), Pair(3u, 2)));
  EXPECT_THAT(linksOf(*d, 1), ElementsAre(Pair(3u, 1), Pair(2u, 5)));
  EXPECT_EQ(d->links(1).total(), 6u);
}

}  // namespace
}  // namespace qwell
