// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <memory>

#include "engine/learner.h"
#include "maintenance/dictionary_statistics.h"
#include "maintenance/link_lines.h"
#include "maintenance/reply_explanation.h"

namespace qwell {
namespace {

// Checks the figures given for replies, predecessors and the whole dictionary against numbers
// worked out by hand. Walk steps are written as from, to, count, total and, for a step back, the
// direction. Word numbers follow the order of learning, with 0 for the boundary word, shown as a
// full stop.
TEST(ReplyOdds, ThreeSignificantFigures) {
  struct Case {
    double odds;
    const char* text;
  };
  for (Case c :
       {Case{1, "1 in 1"}, Case{8.0 / 3, "1 in 2.67"}, Case{2, "1 in 2"}, Case{12.345, "1 in 12.3"},
        Case{9.996, "1 in 10"}, Case{12345, "1 in 12300"}, Case{999.6, "1 in 1000"},
        Case{123456789012, "1 in 123000000000"}, Case{1.234e18, "1 in 1.23e+18"}}) {
    EXPECT_EQ(oddsText(c.odds), c.text) << c.odds;
  }
}

TEST(ReplyOdds, TheProductOfTheStepsShares) {
  ReplyWalk walk;
  walk.start();
  EXPECT_DOUBLE_EQ(replyOdds(walk), 1);
  walk.add({0, 1, 2, 2});
  walk.add({1, 3, 3, 8});
  walk.add({3, 0, 1, 3});
  // 2/2 * 8/3 * 3/1 = 8. The product goes through logarithms, hence the tolerance.
  EXPECT_NEAR(replyOdds(walk), 8.0, 1e-9);
}

TEST(ExplainStep, TextsCountsAndTheFullListsRounding) {
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "a b");
  // The dictionary only supplies the texts here; the counts come from the step. 1/8 is 12.5% and
  // 3/8 is 37.5%, halves that round up to 13 and 38.
  EXPECT_EQ(explainStep(*dictionary, {0, 1, 1, 8}), ". -> a  1/8  13%");
  EXPECT_EQ(explainStep(*dictionary, {1, 2, 3, 8}), "a -> b  3/8  38%");
  EXPECT_EQ(explainStep(*dictionary, {2, 0, 1, 3}), "b -> .  1/3  33%");
}

// A step back from a word: its share is of all the counts into that word,
// which can pass 16 bits.
TEST(ExplainStep, BackwardStepsPointBack) {
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "a b");
  EXPECT_EQ(explainStep(*dictionary, {2, 1, 1, 3, WalkDirection::Backward}), "b <- a  1/3  33%");
  // 255 of 382755 is about 0.07%, which rounds to 0.
  EXPECT_EQ(explainStep(*dictionary, {1, 0, 255, 382755, WalkDirection::Backward}),
            "a <- .  255/382755  0%");
}

TEST(PredecessorLines, EachWordBeforeWithItsShareOfTheCountsInto) {
  auto dictionary = Dictionary::create();
  learnSentence(*dictionary, "the cat");
  learnSentence(*dictionary, "a cat");
  learnSentence(*dictionary, "cat");
  learnSentence(*dictionary, "the cat");
  PredecessorIndex predecessors;
  // Four counts lead into "cat": two from "the", one from "a" and one from the boundary word, for
  // the sentence "cat" alone.
  WordList lines = buildPredecessorLines(*dictionary, predecessors, dictionary->findWord("cat"));
  EXPECT_EQ(lines.entries(),
            (std::vector<std::string>{"<- .    (25%)", "<- a    (25%)", "<- the    (50%)"}));
  // Each sentence ends in "cat", so the boundary word has a single predecessor.
  EXPECT_TRUE(buildPredecessorLines(*dictionary, predecessors, 0).entries().size() == 1);
}

TEST(Statistics, FiguresOfAWorkedDictionary) {
  auto dictionary = Dictionary::create();
  // the cat sat, the dog sat, a cat: 0>the (2), 0>a, the>cat, the>dog,
  // cat>sat, cat>0, sat>0 (2), dog>sat, a>cat.
  learnSentence(*dictionary, "the cat sat");
  learnSentence(*dictionary, "the dog sat");
  learnSentence(*dictionary, "a cat");
  DictionaryStatistics figures = gatherStatistics(*dictionary);
  EXPECT_EQ(figures.words, 5);
  // Distinct pairs are counted, not how often they occur: 0>the and sat>0 count once each.
  EXPECT_EQ(figures.links, 9u);
  EXPECT_EQ(figures.fullWords, 0);
  EXPECT_EQ(figures.linksAtCeiling, 0u);
  // "the" and "cat" have two links each. The boundary word has two as well, yet is not the answer.
  EXPECT_EQ(dictionary->wordText(figures.mostLinkedWord), "the");  // ties: the lowest
  EXPECT_EQ(dictionary->wordText(figures.commonestStart), "the");
  // With nothing learned there is no first word to name, and -1 says so.
  EXPECT_EQ(gatherStatistics(*Dictionary::create()).commonestStart, -1);
}

}  // namespace
}  // namespace qwell
