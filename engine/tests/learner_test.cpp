// SPDX-License-Identifier: MIT

#include "engine/learner.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/invariants.h"

namespace qwell {
namespace {

// Teaches sentences to a fresh store and compares the link tables with chains worked out by hand.
// Words take slots from 1 in the order they first appear, and slot 0 stands for the boundary
// before and after a sentence, so each expected pair is a slot number and a count in the order the
// links were made. The fixture checks the invariants after each sentence it learns. The last test
// rebuilds the same chains from a plain word cutter and addLink.
struct Link {
  unsigned successor;
  int count;
  bool operator==(const Link&) const = default;
};

// Links are numbered from 1 to linkCount, not from 0. Table order is kept, so a comparison also
// fails when the right links come in the wrong order.
std::vector<Link> linksOf(const Dictionary& dictionary, int slot) {
  const LinkTable& table = dictionary.links(slot);
  std::vector<Link> links;
  for (int j = 1; j <= table.linkCount(); ++j)
    links.push_back({table.successor(j), table.count(j)});
  return links;
}

class LearnerTest : public ::testing::Test {
 protected:
  // A failed ASSERT here returns from this helper only; the test that called it runs on, with the
  // failure recorded.
  void learn(std::string_view sentence) {
    learnSentence(dictionary, sentence);
    auto broken = checkInvariants(dictionary);
    ASSERT_FALSE(broken) << *broken;
  }
  // Must stay above the reference below, which is bound to what it points to: members are
  // initialised in the order they are declared.
  std::unique_ptr<Dictionary> owned = Dictionary::create();
  Dictionary& dictionary = *owned;
};

TEST_F(LearnerTest, WorkedExampleDownToTheBytesOfWordZero) {
  learn("the cat sat");
  EXPECT_EQ(dictionary.wordCount(), 3);
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 1}}));
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{2, 1}}));
  EXPECT_EQ(linksOf(dictionary, 2), (std::vector<Link>{{3, 1}}));
  EXPECT_EQ(linksOf(dictionary, 3), (std::vector<Link>{{0, 1}}));

  learn("the dog sat");
  EXPECT_EQ(dictionary.wordCount(), 4);
  EXPECT_EQ(dictionary.wordText(4), "dog");
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{2, 1}, {4, 1}}));
  EXPECT_EQ(dictionary.links(1).total(), 2u);
  EXPECT_EQ(linksOf(dictionary, 4), (std::vector<Link>{{3, 1}}));
  EXPECT_EQ(linksOf(dictionary, 3), (std::vector<Link>{{0, 2}}));
  // Both sentences began with "the", so slot 0 holds one link, to word 1, counted twice.
  const auto& bytes = dictionary.links(0).bytes;
  EXPECT_EQ((std::vector<int>(bytes.begin(), bytes.begin() + 6)),
            (std::vector<int>{1, 0, 2, 0, 1, 2}));
}

TEST_F(LearnerTest, EmptySentenceIsOneEmptyWord) {
  learn("");
  ASSERT_EQ(dictionary.wordCount(), 1);
  EXPECT_EQ(dictionary.wordText(1), "");
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 1}}));
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{0, 1}}));
  learn("");
  EXPECT_EQ(dictionary.wordCount(), 1);
  // The second empty sentence finds the empty word in slot 1 and raises the counts of both links
  // instead of adding a word.
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 2}}));
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{0, 2}}));
}

TEST_F(LearnerTest, TrailingBlankLearnsTheSameAsWithout) {
  auto other = Dictionary::create();
  learn("one two ");
  learnSentence(*other, "one two");
  ASSERT_EQ(dictionary.wordCount(), other->wordCount());
  for (int slot = 0; slot <= dictionary.wordCount(); ++slot) {
    EXPECT_EQ(dictionary.wordText(slot), other->wordText(slot));
    EXPECT_EQ(linksOf(dictionary, slot), linksOf(*other, slot));
  }
}

TEST_F(LearnerTest, BlanksAtTheStartOrInARowAddNoEmptyWord) {
  learn(" a  b");
  EXPECT_EQ(dictionary.wordCount(), 2);
  // Slot 0 is the boundary, so findWord can return 0 to say that a text is not stored.
  EXPECT_EQ(dictionary.findWord(""), 0);
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{2, 1}}));
}

TEST_F(LearnerTest, OneWordLinksBothWaysWithTheBoundary) {
  learn("hi");
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 1}}));
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{0, 1}}));
}

TEST_F(LearnerTest, ThreeTimesTheSameWordLinksItToItselfTwice) {
  learn("go go go");
  EXPECT_EQ(dictionary.wordCount(), 1);
  // The chain is 0 to 1, 1 to 1, 1 to 1, 1 to 0: the repeated step raises one link to 2, and the
  // end of the sentence adds the second link.
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{1, 2}, {0, 1}}));
  EXPECT_EQ(dictionary.links(1).total(), 3u);
}

TEST_F(LearnerTest, CountStopsAt255AndTheTotalWithIt) {
  // Calls learnSentence directly, without the check after each sentence; the invariants are
  // checked once at the end.
  for (int i = 0; i < 300; ++i) learnSentence(dictionary, "same");
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 255}}));
  EXPECT_EQ(dictionary.links(0).total(), 255u);
  // A count held at 255 must hold the total too, or the total would no longer be the sum of the
  // counts.
  addLink(dictionary, 0, 1);
  EXPECT_EQ(dictionary.links(0).total(), 255u);
  EXPECT_FALSE(checkInvariants(dictionary));
}

TEST_F(LearnerTest, FullBoundaryTableStillLearnsTheRestOfTheSentence) {
  // Every sentence is one new word, so each adds a link of count 1 to slot 0 until its table is
  // full.
  for (int i = 0; i < MAX_LINKS; ++i) learn("w" + std::to_string(i));
  ASSERT_EQ(dictionary.links(0).linkCount(), MAX_LINKS);
  // The link from the boundary to "newcomer" finds no room and is left out, but both words are
  // stored and the links after it are made.
  learn("newcomer follows");
  int newcomer = dictionary.findWord("newcomer");
  int follows = dictionary.findWord("follows");
  ASSERT_NE(newcomer, 0);
  ASSERT_NE(follows, 0);
  EXPECT_EQ(dictionary.links(0).linkCount(), MAX_LINKS);
  EXPECT_EQ(dictionary.links(0).total(), unsigned(MAX_LINKS));
  EXPECT_EQ(linksOf(dictionary, newcomer), (std::vector<Link>{{unsigned(follows), 1}}));
  EXPECT_EQ(linksOf(dictionary, follows), (std::vector<Link>{{0, 1}}));
}

TEST_F(LearnerTest, KnownWordIsFoundAtItsSlotAndNeverAddedTwice) {
  learn("a b c");
  learn("c b a b");
  EXPECT_EQ(dictionary.wordCount(), 3);
  EXPECT_EQ(dictionary.findWord("a"), 1);
  // "b" was followed by "c" in the first sentence, then by "a" and by the end in the second, and
  // the table keeps that order.
  EXPECT_EQ(linksOf(dictionary, 2), (std::vector<Link>{{3, 1}, {1, 1}, {0, 1}}));
}

TEST_F(LearnerTest, LongWordIsCutToFiftyAndFoundAgain) {
  std::string longWord(80, 'q');
  // The runs of 80 and 60 letters both shorten to the same 50, so the last word must be found in
  // slot 1 and not stored again.
  learn(longWord + " x " + longWord.substr(0, 60));
  EXPECT_EQ(dictionary.wordCount(), 2);
  EXPECT_EQ(dictionary.wordText(1), std::string(50, 'q'));
  EXPECT_EQ(linksOf(dictionary, 2), (std::vector<Link>{{1, 1}}));
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{2, 1}, {0, 1}}));
}

TEST_F(LearnerTest, NulEndsTheSentenceAsItEndsAStoredText) {
  // The length is given because a string built from the literal alone would stop at the NUL, and
  // the learner would not meet it.
  learn(std::string("ab\0cd ef", 8));
  learn(std::string("ab\0", 3));
  // After a blank the NUL ends the sentence there: no empty word follows.
  learn(std::string("ab \0cd", 6));
  EXPECT_EQ(dictionary.wordCount(), 1);
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 3}}));
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{0, 3}}));
}

TEST_F(LearnerTest, FullStoreLeavesNewWordsOutAndJoinsTheChainAcrossThem) {
  // Fills the store without learning, so that each link seen below comes from the sentences that
  // follow.
  for (int i = 1; i <= MAX_WORD_INDEX; ++i) dictionary.appendWord("w" + std::to_string(i));
  learn("w1 unknown w2");
  EXPECT_EQ(dictionary.wordCount(), MAX_WORD_INDEX);
  // "unknown" cannot be stored, so "w1" links straight to "w2" as if the two were neighbours.
  EXPECT_EQ(linksOf(dictionary, 1), (std::vector<Link>{{2, 1}}));
  EXPECT_EQ(linksOf(dictionary, 2), (std::vector<Link>{{0, 1}}));
  learn("stray");  // no word found or stored: nothing at all, no link 0 to 0
  learn("");
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 1}}));
  learn("nope w1500");
  // "nope" is left out, so "w1500" counts as the first word and the boundary links to it.
  EXPECT_EQ(linksOf(dictionary, 0), (std::vector<Link>{{1, 1}, {1500, 1}}));
}

// The words of a sentence cut the plain way, as the steps of the learner
// say: the text before the first blank, again and again, skipping empty
// pieces; the last piece is taken whole.
std::vector<std::string> wordsOf(std::string rest) {
  std::vector<std::string> words;
  // The body runs at least once, so an empty sentence gives one empty word. "a " gives only "a",
  // because nothing is left after its blank, while "a  " leaves one more blank and so gives "a"
  // and an empty word.
  do {
    std::string word;
    for (;;) {
      std::size_t blank = rest.find(' ');
      word = rest.substr(0, blank);
      if (blank == std::string::npos) {
        rest.clear();
        break;
      }
      rest.erase(0, blank + 1);
      if (!word.empty()) break;
    }
    words.push_back(word);
  } while (!rest.empty());
  return words;
}

// Sentences of every length up to 255 with blanks alone, in runs, at the
// start and at the end, and NULs, so that words, blanks and NULs fall at
// every place of the blocks the learner reads: each learns the chain of its
// plainly cut words.
TEST(LearnerWords, CutsAtEveryBlankWhereverItFalls) {
  const std::string pieces[] = {
      " ", " ", "  ", "a", "bc", "def", "ghijklmnopqrstuvwxyz", std::string(1, '\0')};
  // A fixed seed gives the same sentences on every run, so a failure can be repeated.
  std::mt19937 random(99);
  for (int round = 0; round < 3000; ++round) {
    std::string sentence;
    std::size_t length = random() % 256;
    while (sentence.size() < length) sentence += pieces[random() % std::size(pieces)];
    // The last piece may overshoot the length drawn; cutting it back lets a sentence end inside
    // any piece.
    sentence.resize(length);
    // Learned as far as its first NUL, wherever that falls.
    std::vector<std::string> words = wordsOf(sentence.substr(0, sentence.find('\0')));

    auto learned = Dictionary::create();
    learnSentence(*learned, sentence);
    // 255 characters hold at most 128 words, so no sentence here reaches the limits on words,
    // links or counts, and the expected chain needs no case for them.
    auto expected = Dictionary::create();
    int previous = BOUNDARY_WORD;
    for (const std::string& whole : words) {
      std::string word = whole.substr(0, MAX_WORD_LENGTH);  // as stored
      int current = expected->findWord(word);
      // Appending only what findWord does not know gives words the slots of their first
      // appearance, which the slot by slot comparison relies on.
      if (current == 0) current = expected->appendWord(word);
      addLink(*expected, previous, current);
      previous = current;
    }
    addLink(*expected, previous, BOUNDARY_WORD);

    ASSERT_EQ(learned->wordCount(), expected->wordCount()) << "sentence: \"" << sentence << '"';
    for (int slot = 0; slot <= expected->wordCount(); ++slot) {
      ASSERT_EQ(learned->wordText(slot), expected->wordText(slot)) << "sentence: " << sentence;
      ASSERT_EQ(linksOf(*learned, slot), linksOf(*expected, slot)) << "sentence: " << sentence;
    }
  }
}

}  // namespace
}  // namespace qwell
