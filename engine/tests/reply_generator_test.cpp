// SPDX-License-Identifier: MIT

#include "engine/reply_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/learner.h"
#include "engine/tests/link_tables.h"
#include "engine/tests/scripted_random.h"

namespace qwell {
namespace {

using testing::ScriptedRandom;

class ReplyTest : public ::testing::Test {
 protected:
  void setLinks(int slot, std::initializer_list<std::pair<int, int>> links) {
    testing::setLinks(dictionary, slot, links);
  }
  std::unique_ptr<Dictionary> owned = Dictionary::create();
  Dictionary& dictionary = *owned;
};

TEST_F(ReplyTest, EmptyStoreCannotSpeakAndDrawsNothing) {
  ScriptedRandom random;
  EXPECT_EQ(generateReply(dictionary, random).view(), "*** QWELL cannot speak yet ***");
  EXPECT_TRUE(random.asked.empty());
}

// The worked example: "the" has two links of count 1, so draw 0 (r = 1)
// takes cat and draw 1 (r = 2) takes dog; every step draws once, below the
// current word's total.
TEST_F(ReplyTest, WalksTheWorkedExampleStepByStep) {
  learnSentence(dictionary, "the cat sat");
  learnSentence(dictionary, "the dog sat");
  ScriptedRandom first({0, 0, 0, 0});
  EXPECT_EQ(generateReply(dictionary, first).view(), "The cat sat.");
  // The bounds are the totals met on the way: boundary 2, the 2, cat 1, sat 2.
  EXPECT_EQ(first.asked, (std::vector<unsigned>{2, 2, 1, 2}));
  ScriptedRandom second({1, 1, 0, 1});
  EXPECT_EQ(generateReply(dictionary, second).view(), "The dog sat.");
  EXPECT_EQ(second.asked, (std::vector<unsigned>{2, 2, 1, 2}));
}

TEST_F(ReplyTest, EachDrawPicksTheLinkWhoseCountsCoverIt) {
  dictionary.setWordCount(3);
  dictionary.setWordText(1, "a");
  dictionary.setWordText(2, "b");
  dictionary.setWordText(3, "c");
  setLinks(0, {{1, 3}, {2, 1}, {3, 2}});  // r 1..3 -> a, 4 -> b, 5..6 -> c
  setLinks(1, {{0, 1}});
  setLinks(2, {{0, 1}});
  setLinks(3, {{0, 1}});
  const char* expected[] = {"A.", "A.", "A.", "B.", "C.", "C."};
  for (unsigned draw = 0; draw < 6; ++draw) {
    // The first draw chooses among the boundary's six shares; the second takes the word's only
    // link, back to the boundary.
    ScriptedRandom random({draw, 0});
    EXPECT_EQ(generateReply(dictionary, random).view(), expected[draw]) << "draw " << draw;
  }
}

TEST_F(ReplyTest, OneWordSentenceAlwaysRepliesWithThatWord) {
  learnSentence(dictionary, "hello");
  SeededRandom random(3);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(generateReply(dictionary, random).view(), "Hello.");
}

TEST_F(ReplyTest, FirstCharacterOtherThanALetterStays) {
  learnSentence(dictionary, "-dash 'quote");
  // An empty script answers every draw with 0, the only possible draw here, since each table on
  // the path has a total of 1.
  ScriptedRandom random;
  EXPECT_EQ(generateReply(dictionary, random).view(), "-dash 'quote.");
}

TEST_F(ReplyTest, EmptyWordGivesTwoBlanksOrALeadingBlank) {
  learnSentence(dictionary, "");
  ScriptedRandom onlyEmpty;
  EXPECT_EQ(generateReply(dictionary, onlyEmpty).view(), ".");
  dictionary.reset();
  dictionary.setWordCount(3);
  dictionary.setWordText(1, "a");
  dictionary.setWordText(2, "");
  dictionary.setWordText(3, "b");
  setLinks(0, {{1, 1}, {2, 1}});
  setLinks(1, {{2, 1}});
  setLinks(2, {{3, 1}});
  setLinks(3, {{0, 1}});
  ScriptedRandom middle({0});
  EXPECT_EQ(generateReply(dictionary, middle).view(), "A  b.");
  // Draw 1 starts at the empty word, so the reply begins with the blank before b. That blank is
  // the first character, which is why b stays small.
  ScriptedRandom leading({1});
  EXPECT_EQ(generateReply(dictionary, leading).view(), " b.");
}

TEST_F(ReplyTest, LongReplyIsCutAt255AndTheWalkRunsOn) {
  // 30 words of 9 letters in a chain: 300 characters with their blanks.
  dictionary.setWordCount(30);
  for (int slot = 1; slot <= 30; ++slot) {
    dictionary.setWordText(slot, "word" + std::to_string(10000 + slot).substr(0, 5));
    setLinks(slot - 1, {{slot, 1}});
  }
  setLinks(30, {{0, 1}});
  ScriptedRandom random;
  ShortString reply = generateReply(dictionary, random);
  ASSERT_EQ(reply.size(), 255u);
  // The full stop takes the last place and leaves 254 for the words: 25 of them with their blanks
  // fill 250, and the 26th is cut to its first four letters.
  EXPECT_EQ(reply[254], '.');
  EXPECT_EQ(reply.view().substr(0, 10), "Word10001 ");
  EXPECT_EQ(random.asked.size(), 31u);  // every word drawn from, to the boundary
}

// The cut at 255 falls at every place of a word and of its blank: a first
// word of each length up to 50, then a chain of 50-letter words (the last
// slot's bytes carry no NUL at all), gives the first 255 characters of
// the words joined by blanks.
TEST_F(ReplyTest, CutAt255KeepsTheJoinedWordsUpToThe255th) {
  WordText unended{};
  unended.bytes.fill('z');
  for (std::size_t first = 0; first <= 50; ++first) {
    dictionary.reset();
    dictionary.setWordCount(7);
    dictionary.setWordText(1, std::string(first, 'f'));
    for (int slot = 2; slot <= 6; ++slot)
      dictionary.setWordText(slot, std::string(50, char('a' + slot)));
    dictionary.restoreSlot(7, unended, LinkTable{});
    for (int slot = 0; slot < 7; ++slot) setLinks(slot, {{slot + 1, 1}});
    setLinks(7, {{0, 1}});
    std::string joined;
    for (int slot = 1; slot <= 7; ++slot) joined += std::string(dictionary.wordText(slot)) + " ";
    std::string expected = joined.substr(0, 255);
    expected.back() = '.';
    if (first > 0) expected[0] = 'F';
    ScriptedRandom random;
    ASSERT_EQ(generateReply(dictionary, random).view(), expected) << "first word " << first;
  }
}

TEST_F(ReplyTest, ImmediateReturnGivesAFullStop) {
  dictionary.setWordCount(1);
  dictionary.setWordText(1, "gone");
  setLinks(0, {{0, 1}});  // what a delete can leave behind
  setLinks(1, {{0, 1}});
  ScriptedRandom random;
  EXPECT_EQ(generateReply(dictionary, random).view(), ".");
}

TEST_F(ReplyTest, WordWithNoLinksEndsTheWalk) {
  dictionary.setWordCount(2);
  dictionary.setWordText(1, "dead");
  dictionary.setWordText(2, "end");
  setLinks(0, {{1, 1}});
  setLinks(1, {{2, 1}});
  ScriptedRandom random;
  EXPECT_EQ(generateReply(dictionary, random).view(), "Dead end.");
  // Only the boundary and dead are drawn from; a word without links ends the walk without asking
  // for a number.
  EXPECT_EQ(random.asked, (std::vector<unsigned>{1, 1}));
}

TEST_F(ReplyTest, WalkThatNeverReturnsIsCutOffAtTheBound) {
  dictionary.setWordCount(1);
  dictionary.setWordText(1, "loop");
  setLinks(0, {{1, 1}});
  setLinks(1, {{1, 1}});
  // The word's only link leads to itself, so no draw can end this walk. A full reply does not end
  // it either, as the test of the long reply shows, so the generator needs a bound of its own.
  SeededRandom random(1);
  ShortString reply = generateReply(dictionary, random);
  EXPECT_EQ(reply.size(), 255u);
  EXPECT_EQ(reply.view().substr(0, 10), "Loop loop ");
  EXPECT_EQ(reply[254], '.');
}

// Shares with a fixed seed, so the test is deterministic: 150 links of count
// 255 (total 38250, past 32767) and one of count 1, followed by a plain mix.
TEST_F(ReplyTest, LinkSharesFollowTheCountsBeyond32767) {
  dictionary.setWordCount(151);
  for (int slot = 1; slot <= 151; ++slot) {
    dictionary.setWordText(slot, "w" + std::to_string(slot));
    setLinks(slot, {{0, 1}});
  }
  LinkTable& start = dictionary.links(0);
  for (int j = 1; j <= 150; ++j) {
    start.setSuccessor(j, unsigned(j));
    start.setCount(j, 255);
  }
  // The heavy links cover r up to 38250, so this one is reached only by r = 38251, the very last
  // share.
  start.setSuccessor(151, 151);
  start.setCount(151, 1);
  start.setLinkCount(151);
  start.setTotal(150 * 255 + 1);

  SeededRandom random(2024);
  std::vector<int> picks(152);
  const int replies = 200000;
  for (int i = 0; i < replies; ++i) {
    std::string reply(generateReply(dictionary, random).view());
    // Each word links straight back to the boundary, so a reply looks like "W42."; the number
    // after the W is the slot picked, and reading it stops at the full stop.
    ++picks.at(std::size_t(std::stoi(reply.substr(1))));
  }
  // Each heavy link expects 200000 * 255 / 38251 = 1333.3 picks, sd about 36.
  for (int slot = 1; slot <= 150; ++slot) EXPECT_NEAR(picks[slot], 1333.3, 180) << "slot " << slot;
  // The light link sits last, where r passes 32767: expected 5.2 picks.
  EXPECT_GT(picks[151], 0);
  EXPECT_LT(picks[151], 20);
}

TEST(SeededRandom, DrawsStayBelowNAndCoverEveryValue) {
  SeededRandom random(99);
  EXPECT_EQ(random.randomBelow(0), 0u);
  EXPECT_EQ(random.randomBelow(1), 0u);
  std::vector<int> seen(7);
  for (int i = 0; i < 70000; ++i) {
    unsigned draw = random.randomBelow(7);
    ASSERT_LT(draw, 7u);
    ++seen[draw];
  }
  // 70000 draws over 7 values expect 10000 each with a standard deviation of about 93, so 500
  // leaves ample room.
  for (int count : seen) EXPECT_NEAR(count, 10000, 500);
  for (int i = 0; i < 1000; ++i) ASSERT_LT(random.randomBelow(51000), 51000u);
}

TEST(SeededRandom, SameSeedSameDraws) {
  SeededRandom a(5), b(5), c(6);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    unsigned x = a.randomBelow(51000);
    ASSERT_EQ(x, b.randomBelow(51000));
    // The third source draws in every round. Single draws of different seeds may happen to agree,
    // so only one difference in a hundred is asked for.
    differs |= x != c.randomBelow(51000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace qwell

namespace qwell {
namespace {

// The walk record: the steps drawn, with the chosen link's count and the
// table's total, and the very same reply and draws as without it.
TEST_F(ReplyTest, TheWalkRecordKeepsEachStepAndChangesNothing) {
  dictionary.setWordCount(3);
  dictionary.setWordText(1, "the");
  dictionary.setWordText(2, "cat");
  dictionary.setWordText(3, "dog");
  setLinks(0, {{1, 2}});
  setLinks(1, {{2, 1}, {3, 3}});
  setLinks(2, {{0, 1}});
  setLinks(3, {{0, 3}});
  ScriptedRandom plain({0, 2, 0}), recorded({0, 2, 0});
  ReplyWalk walk;
  EXPECT_EQ(generateReply(dictionary, recorded, &walk).view(),
            generateReply(dictionary, plain).view());
  EXPECT_EQ(recorded.asked, plain.asked);
  ASSERT_TRUE(walk.made());
  // Each step holds the slot left, the slot reached, the link's count and the table's total. At
  // slot 1 the draw 2 means r = 3: the link to cat covers only 1 and the link to dog covers 2 to
  // 4, which gives {1, 3, 3, 4}.
  EXPECT_EQ(walk.steps(), (std::vector<WalkStep>{{0, 1, 2, 2}, {1, 3, 3, 4}, {3, 0, 3, 3}}));
  // An empty store makes no walk, and forgets the last one.
  dictionary.reset();
  // The same record is passed again, so steps left over from the earlier walk would show up here.
  generateReply(dictionary, recorded, &walk);
  EXPECT_FALSE(walk.made());
  EXPECT_TRUE(walk.steps().empty());
}

}  // namespace
}  // namespace qwell
