// SPDX-License-Identifier: MIT

#include "engine/conversation.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/invariants.h"
#include "engine/learner.h"
#include "engine/normaliser.h"
#include "engine/tests/fake_console.h"
#include "engine/tests/scripted_random.h"

namespace qwell {
namespace {

using testing::FakeConsole;
using testing::ScriptedRandom;

// Plays scripted conversations and checks both the rows the console ends up showing and what the
// Dictionary has learned. Lines come from FakeConsole, whose empty script makes the next read
// return 0 and so ends the talk; random choices come from a seeded or a scripted source. The
// learning tests instead feed two dictionaries the same text by different routes and compare them
// byte by byte. The fixture is built anew for each test, and owned must stay declared before the
// reference bound to it.
class ConversationTest : public ::testing::Test {
 protected:
  std::unique_ptr<Dictionary> owned = Dictionary::create();
  Dictionary& dictionary = *owned;
};

// The console has no typed lines, so the conversation stops at its first prompt and the screen
// holds start-up output alone.
TEST_F(ConversationTest, StartUpOutputFromBannerToFirstPrompt) {
  FakeConsole console;
  SeededRandom random;
  writeBanner(console);
  allocateDictionary(console, dictionary, random, 42);
  runConversation(console, dictionary, random);

  std::vector<std::string> rows = console.rows();
  // Must stop the test on a mismatch, since the rows are indexed up to 10 below.
  ASSERT_EQ(rows.size(), 11u);
  const std::string stars(63, '*');
  EXPECT_EQ(rows[0], stars);
  EXPECT_EQ(rows[2], "** " + std::string(57, '=') + " **");
  EXPECT_EQ(rows[5], stars);
  for (int line : {1, 3, 4}) {
    EXPECT_EQ(rows[line].size(), 63u) << line;
    EXPECT_EQ(rows[line].substr(0, 2), "**") << line;
    EXPECT_EQ(rows[line].substr(61), "**") << line;
  }
  EXPECT_EQ(rows[1].substr(0, 3), "** ");
  EXPECT_EQ(rows[1].substr(60), " **");
  EXPECT_NE(rows[3].find("1.0"), std::string::npos);
  EXPECT_EQ(rows[3].substr(0, 3), "** ");
  EXPECT_EQ(rows[3].substr(60), " **");
  // The text of this row fills offsets 17 to 46, 30 characters: 2 stars and 15 blanks stand before
  // it, 14 blanks and 2 stars after it, 63 in all.
  EXPECT_EQ(rows[4].substr(0, 17), "**" + std::string(15, ' '));
  EXPECT_EQ(rows[4].substr(47), std::string(14, ' ') + "**");
  EXPECT_NE(rows[4][17], ' ');
  EXPECT_NE(rows[4][46], ' ');

  EXPECT_EQ(rows[6], "");
  EXPECT_EQ(rows[7], "");
  // "[" in column 24, dots in 25..40, "]" in 41.
  EXPECT_EQ(rows[8], "Allocating Dictionary  [" + std::string(16, '.') + "]");
  EXPECT_EQ(rows[9], "");
  EXPECT_EQ(rows[10], "YOU  : ");
}

// Each dot shows when its slot has been cleared, and not before: a console
// that looks at the store whenever a dot arrives.
class ProgressWatcher : public FakeConsole {
 public:
  explicit ProgressWatcher(const Dictionary& watched) : watched_(watched) {}
  void writeText(std::string_view text) override {
    if (text == ".") {
      // Dots stand for slots 0, 100, 200 and so on; the sixteenth is for slot 1500.
      int slot = 100 * dots++;
      // Slot 0 is held to this too, so its boundary text must not be there yet at the first dot.
      clearedInOrder &= watched_.links(slot).isEmpty() && watched_.wordText(slot).empty();
      // The next slot must still hold its old total, which shows that clearing has not run ahead
      // of the dots. Slot 1500 has no next one to look at.
      if (slot + 1 <= MAX_WORD_INDEX) clearedInOrder &= !watched_.links(slot + 1).isEmpty();
    }
    FakeConsole::writeText(text);
  }
  int dots = 0;
  bool clearedInOrder = true;

 private:
  const Dictionary& watched_;
};

TEST_F(ConversationTest, AllocationEmptiesTheStoreAsTheDotsAdvance) {
  // Every slot holds something before, so clearing shows.
  for (int slot = 0; slot <= MAX_WORD_INDEX; ++slot) {
    dictionary.setWordText(slot, "x" + std::to_string(slot));
    // A total other than 0 is enough to make a link table count as not empty.
    dictionary.links(slot).setTotal(1);
  }
  dictionary.setWordCount(MAX_WORD_INDEX);
  ProgressWatcher console(dictionary);
  SeededRandom random;
  allocateDictionary(console, dictionary, random, 1);
  EXPECT_EQ(console.dots, 16);
  EXPECT_TRUE(console.clearedInOrder);
  EXPECT_EQ(dictionary.wordCount(), 0);
  EXPECT_EQ(checkInvariants(dictionary), std::nullopt);
}

TEST_F(ConversationTest, GivenSeedReplaysTheSameConversation) {
  // Each call has its own store, console and random source, so the two runs share nothing but the
  // seed.
  auto talk = [](std::uint64_t seed) {
    auto dictionary = Dictionary::create();
    FakeConsole console({"the cat sat on the mat", "the dog sat on the cat", "a b", "", "x"});
    SeededRandom random;
    allocateDictionary(console, *dictionary, random, seed);
    runConversation(console, *dictionary, random);
    return console.rows();
  };
  EXPECT_EQ(talk(7), talk(7));
}

TEST_F(ConversationTest, EnterAloneLearnsNothingAndGetsAReply) {
  FakeConsole console({""});
  ScriptedRandom random;
  EXPECT_TRUE(converseOnce(console, dictionary, random));
  // The script is used up now. The empty line before it still came with CR and LF, so that read
  // gave 2 characters, not 0, and counted as a turn.
  EXPECT_FALSE(converseOnce(console, dictionary, random));
  EXPECT_EQ(dictionary.wordCount(), 0);
  std::vector<std::string> rows = console.rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "YOU  : ");
  EXPECT_EQ(rows[1], "QWELL: *** QWELL cannot speak yet ***");
  EXPECT_EQ(rows[2], "YOU  : ");
}

// The digits leave no text, yet the line is still learned as one sentence, whose single word is
// empty.
TEST_F(ConversationTest, LineOfDigitsLearnsTheEmptyWordAndRepliesWithAFullStop) {
  FakeConsole console({"12345"});
  ScriptedRandom random;
  converseOnce(console, dictionary, random);
  EXPECT_EQ(dictionary.wordCount(), 1);
  EXPECT_EQ(dictionary.wordText(1), "");
  EXPECT_EQ(console.rows()[1], "QWELL: .");
}

TEST_F(ConversationTest, FirstReplyAlreadyDrawsOnTheFirstLine) {
  FakeConsole console({"Hello there!"});
  ScriptedRandom random;
  converseOnce(console, dictionary, random);
  EXPECT_EQ(console.rows()[0], "YOU  : Hello there!");
  EXPECT_EQ(console.rows()[1], "QWELL: Hello there.");
}

TEST_F(ConversationTest, AWordWithLineEndsInItNeverBreaksTheReplysRow) {
  // One sentence of one word read from some file: "a", CR, "b", LF, "c".
  dictionary.setWordCount(1);
  // Set straight into the slot, so the control characters do not pass through the normaliser.
  dictionary.setWordText(1, "a\rb\nc");
  for (int slot = 0; slot <= 1; ++slot) {
    LinkTable& table = dictionary.links(slot);
    table.setLinkCount(1);
    // Slot 0 leads to word 1 and word 1 back to slot 0, which makes one closed sentence.
    table.setSuccessor(1, unsigned(1 - slot));
    table.setCount(1, 1);
    table.setTotal(1);
  }
  ASSERT_EQ(checkInvariants(dictionary), std::nullopt);
  FakeConsole console({""});
  ScriptedRandom random;
  converseOnce(console, dictionary, random);
  // A console that shows no control characters gets "?" for them.
  EXPECT_EQ(console.rows(), (std::vector<std::string>{"YOU  : ", "QWELL: A?b?c.", ""}));
}

struct LineCase {
  std::string typed;
  std::vector<std::string> sentences;  // what learning them one by one gives
};

TEST_F(ConversationTest, LinesAreCutIntoSentencesAtFullStops) {
  // The empty text between two stops is a sentence, but a stop at the end starts no further one,
  // and "..." gives the empty sentence just once.
  const LineCase cases[] = {
      {"First one. Second one", {"first one", "second one"}},
      {"a. .b", {"a", "", "b"}},
      {"...", {""}},
      {"one.two.", {"one", "two"}},
      {"Plain words", {"plain words"}},
  };
  for (const LineCase& line : cases) {
    auto viaLine = Dictionary::create();
    auto viaSentences = Dictionary::create();
    learnLine(*viaLine, line.typed);
    for (const std::string& sentence : line.sentences) learnSentence(*viaSentences, sentence);
    ASSERT_EQ(viaLine->wordCount(), viaSentences->wordCount()) << line.typed;
    for (int slot = 0; slot <= viaLine->wordCount(); ++slot) {
      EXPECT_EQ(viaLine->wordText(slot), viaSentences->wordText(slot)) << line.typed;
      // Comparing the bytes also catches a sentence learned twice, as its counts would differ.
      EXPECT_EQ(viaLine->links(slot).bytes, viaSentences->links(slot).bytes) << line.typed;
    }
  }
}

TEST_F(ConversationTest, LongestLineIsLearnedWholeAndTheReadGetsRoomForIt) {
  // 254 typed characters: 84 words "ab" and one last "yz" at the very end.
  std::string typed;
  for (int i = 0; i < 84; ++i) typed += "ab ";
  typed += "yz";
  ASSERT_EQ(typed.size(), 254u);
  // FakeConsole cuts a line to the capacity less 2, for CR and LF. With less room "yz" would be
  // lost, with more it would run on into "ignored".
  FakeConsole console({typed + "ignored"});
  ScriptedRandom random;
  converseOnce(console, dictionary, random);
  EXPECT_EQ(dictionary.wordCount(), 2);
  EXPECT_EQ(dictionary.findWord("yz"), 2);
  // "ab" is followed 83 times by itself and once by "yz".
  EXPECT_EQ(dictionary.links(1).total(), 84u);
}

// A typed line learned step by step: normalised whole, cut at its full
// stops, and each sentence cut into words by learnSentence.
void learnLineStepByStep(Dictionary& dictionary, std::string_view typed, LearningTally& tally) {
  ++tally.linesRead;
  ShortString normalised = normaliseInput(typed);
  std::string_view pending = normalised.view();
  // The body runs at least once, so a line that normalises to nothing is learned as one empty
  // sentence. After "one.two." nothing is pending, so no third sentence follows.
  do {
    std::size_t stop = pending.find('.');
    learnSentence(dictionary, pending.substr(0, stop), &tally);
    pending = stop == std::string_view::npos ? std::string_view{} : pending.substr(stop + 1);
  } while (!pending.empty());
}

// A failed ASSERT leaves only this helper, not the test that called it. Slots past the word count
// are not compared.
void expectSameDictionary(const Dictionary& a, const Dictionary& b, const std::string& line) {
  ASSERT_EQ(a.wordCount(), b.wordCount()) << "line: " << line;
  for (int slot = 0; slot <= a.wordCount(); ++slot) {
    ASSERT_EQ(a.wordText(slot), b.wordText(slot)) << "line: " << line;
    ASSERT_EQ(a.links(slot).bytes, b.links(slot).bytes) << "line: " << line;
  }
}

// Lines of every awkward kind, over a vocabulary large enough to fill the
// 1500 slots, with a few words common enough to reach 200 links and counts
// of 255.
class AwkwardLines {
 public:
  std::string next() {
    static const std::string pieces[] = {" ",
                                         "  ",
                                         ".",
                                         ". .",
                                         "..",
                                         " . ",
                                         "-",
                                         "'",
                                         "\t",
                                         "\r",
                                         "\n",
                                         "!?",
                                         "\xE9",
                                         "\x1A",
                                         "\x7F",
                                         "Ab",
                                         std::string(60, 'Q'),
                                         std::string(1, '\0')};
    std::string line;
    // Up to 319 characters, and the last piece may overshoot, so some lines are longer than a
    // ShortString holds.
    const std::size_t length = random_() % 320;
    while (line.size() < length) {
      // Of 8 kinds, 3 give a piece from the table, 3 a word out of 8 common ones, and 2 a word out
      // of 4000.
      const unsigned kind = random_() % 8;
      if (kind < 3) {
        line += pieces[random_() % std::size(pieces)];
      } else {
        // Mostly a few common words, now and then one of thousands.
        const unsigned word = kind < 6 ? random_() % 8 : random_() % 4000;
        line += random_() % 5 == 0 ? 'W' : 'w';
        // Digits become letters because digits alone would leave no word: 407 gives "eah", so the
        // word is "weah".
        for (char digit : std::to_string(word)) line += char(digit - '0' + 'a');
        // One word in three gets no blank and runs into whatever comes next.
        if (random_() % 3 != 0) line += ' ';
      }
    }
    return line;
  }

 private:
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random_{1357};
};

TEST_F(ConversationTest, LearnsAndCountsWhatStepByStepLearningDoes) {
  AwkwardLines lines;
  auto onePass = Dictionary::create(), stepByStep = Dictionary::create();
  LearningTally all;
  for (int round = 0; round < 20000; ++round) {
    // A Dictionary that fills up over the rounds, to reach its limits too.
    if (round % 5000 == 0) {
      onePass->reset();
      stepByStep->reset();
    }
    std::string line = lines.next();
    // Fresh for each round, so a difference in counting shows at the very line that caused it.
    LearningTally onePassTally, stepByStepTally;
    learnLine(*onePass, line, &onePassTally);
    learnLineStepByStep(*stepByStep, line, stepByStepTally);
    ASSERT_EQ(onePassTally, stepByStepTally) << "line: " << line;
    all += onePassTally;
    // Comparing whole stores is slow, so it is done every 100 rounds. Round 4999 is one of them,
    // so no difference is wiped by the reset at 5000 before it is seen.
    if (round % 100 == 99) expectSameDictionary(*onePass, *stepByStep, line);
  }
  expectSameDictionary(*onePass, *stepByStep, "(the last)");
  // The limits were reached, so they were compared too.
  EXPECT_GT(all.wordsLeftOut, 0u);
  EXPECT_GT(all.linksLeftOut, 0u);
  EXPECT_GT(all.countsHeld, 0u);
  EXPECT_EQ(checkInvariants(*onePass), std::nullopt);
}

}  // namespace
}  // namespace qwell
