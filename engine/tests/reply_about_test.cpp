// SPDX-License-Identifier: MIT

#include "engine/reply_about.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/conversation.h"
#include "engine/learner.h"
#include "engine/reply_generator.h"
#include "engine/tests/link_tables.h"
#include "engine/tests/scripted_random.h"

namespace qwell {
namespace {

using testing::ScriptedRandom;

// Tests replies built around a chosen word: a walk backward over the links into it until the
// boundary, then a walk forward from it until the boundary. The fixture shares one Dictionary and
// one PredecessorIndex, which holds the same links read from successor to predecessor. Small
// stores are learned or set link by link, and scripted draws make each step predictable by hand.
// Later tests cover how the word is picked from a line, and how replyToLine and the conversation
// fall back to the usual reply.
class ReplyAboutTest : public ::testing::Test {
 protected:
  void learn(std::initializer_list<std::string_view> sentences) {
    for (std::string_view s : sentences) learnSentence(dictionary, s);
  }
  // Writes a table directly, for stores that learning alone would not produce. The plain name
  // testing means qwell::testing in this namespace, which is why gtest's own is written with
  // leading colons.
  void setLinks(int slot, std::initializer_list<std::pair<int, int>> links) {
    testing::setLinks(dictionary, slot, links);
  }
  // Puts each step on one line, such as "cat <- the 1/2": the link's count over the total it was
  // drawn from. The boundary reads as a full stop.
  std::vector<std::string> explained(const ReplyWalk& walk) {
    std::vector<std::string> lines;
    for (const WalkStep& step : walk.steps()) {
      std::ostringstream line;
      line << dictionary.wordText(step.from)
           << (step.direction == WalkDirection::Backward ? " <- " : " -> ")
           << dictionary.wordText(step.to) << " " << step.count << "/" << step.total;
      lines.push_back(line.str());
    }
    return lines;
  }

  std::unique_ptr<Dictionary> owned = Dictionary::create();
  Dictionary& dictionary = *owned;
  // Only the tests that read the index directly update it first. Those that call
  // generateReplyAbout or rarestKnownWord do not, so these calls have to bring it up to date
  // themselves.
  PredecessorIndex predecessors;
};

TEST_F(ReplyAboutTest, PredecessorsAreTheLinksReadBackwardInSlotOrder) {
  learn({"the cat sat", "a cat ran", "the dog sat"});
  predecessors.update(dictionary);
  int cat = dictionary.findWord("cat"), sat = dictionary.findWord("sat");
  // "the" is in slot 1 and "a" in slot 4, so "the" comes first. Each leads to "cat" once, which
  // makes the total 2.
  auto intoCat = predecessors.of(cat);
  ASSERT_EQ(intoCat.size(), 2u);
  EXPECT_EQ(dictionary.wordText(intoCat[0].word), "the");
  EXPECT_EQ(dictionary.wordText(intoCat[1].word), "a");
  EXPECT_EQ(predecessors.totalInto(cat), 2u);
  EXPECT_EQ(predecessors.totalInto(dictionary.findWord("the")), 2u);
  EXPECT_EQ(predecessors.totalInto(BOUNDARY_WORD), 3u);  // every sentence ended
  ASSERT_EQ(predecessors.of(sat).size(), 2u);

  // Learning more is seen at the next update.
  learn({"the cat sat"});
  predecessors.update(dictionary);
  // The new sentence raises the link from "the" to "cat" to 2; with the one from "a" that makes 3.
  EXPECT_EQ(predecessors.totalInto(cat), 3u);
  EXPECT_EQ(predecessors.of(cat)[0].count, 2u);
}

TEST_F(ReplyAboutTest, TwoLinksFromOneWordToAnotherCountAsOne) {
  // What merging two spellings can leave: "a" links twice to "b".
  dictionary.setWordCount(2);
  dictionary.setWordText(1, "a");
  dictionary.setWordText(2, "b");
  setLinks(0, {{1, 1}});
  setLinks(1, {{2, 3}, {0, 1}, {2, 255}});
  setLinks(2, {{0, 1}});
  predecessors.update(dictionary);
  auto intoB = predecessors.of(2);
  ASSERT_EQ(intoB.size(), 1u);
  // 3 and 255 add up to 258, more than a single link can count, so the index must not stop at 255
  // as a table does.
  EXPECT_EQ(intoB[0].count, 258u);
  EXPECT_EQ(predecessors.totalInto(2), 258u);
}

// "the cat sat", "a cat ran", "the dog sat": cat comes after the (1) and
// a (1), the and a only start sentences (2 and 1 times); cat goes on to
// sat (1) or ran (1).
TEST_F(ReplyAboutTest, WalksBackThenForwardAgainstDrawsWorkedByHand) {
  learn({"the cat sat", "a cat ran", "the dog sat"});
  int cat = dictionary.findWord("cat");
  ReplyWalk walk;
  ScriptedRandom first({0, 0, 1, 0});
  EXPECT_EQ(generateReplyAbout(dictionary, predecessors, cat, first, &walk).view(), "The cat ran.");
  // Each number is the total the draw was made below: 2 into "cat", 2 into "the", then 2 out of
  // "cat" and 1 out of "ran". The third draw, 1, passes "sat" and picks "ran".
  EXPECT_EQ(first.asked, (std::vector<unsigned>{2, 2, 2, 1}));
  EXPECT_EQ(explained(walk), (std::vector<std::string>{"cat <- the 1/2", "the <- . 2/2",
                                                       "cat -> ran 1/2", "ran -> . 1/1"}));
  ScriptedRandom second({1, 0, 0, 0});
  EXPECT_EQ(generateReplyAbout(dictionary, predecessors, cat, second, &walk).view(), "A cat sat.");
  // Drawing 1 picks "a", the second word before "cat". Only one sentence starts with "a", so the
  // next draw is below 1.
  EXPECT_EQ(second.asked, (std::vector<unsigned>{2, 1, 2, 2}));
  EXPECT_EQ(explained(walk), (std::vector<std::string>{"cat <- a 1/2", "a <- . 1/1",
                                                       "cat -> sat 1/2", "sat -> . 2/2"}));
}

TEST_F(ReplyAboutTest, AWordThatOnlyStartsSentencesStartsTheReply) {
  learn({"the cat sat", "the dog sat"});
  ReplyWalk walk;
  ScriptedRandom random({1, 1, 0, 1});  // back to the start; the dog sat
  EXPECT_EQ(generateReplyAbout(dictionary, predecessors, dictionary.findWord("the"), random, &walk)
                .view(),
            "The dog sat.");
  // Both sentences start with "the", so the first draw is below 2 although either answer leads to
  // the boundary. The forward draws are then below 2 for "the", 1 for "dog" and 2 for "sat".
  EXPECT_EQ(random.asked, (std::vector<unsigned>{2, 2, 1, 2}));
  ASSERT_FALSE(walk.steps().empty());
  EXPECT_EQ(walk.steps()[0].direction, WalkDirection::Backward);
  EXPECT_EQ(walk.steps()[0].to, BOUNDARY_WORD);
  EXPECT_EQ(walk.steps()[1].direction, WalkDirection::Forward);
}

TEST_F(ReplyAboutTest, AWordNothingLinksToStartsTheReplyWithoutADraw) {
  // What deleting the word before it can leave.
  dictionary.setWordCount(2);
  dictionary.setWordText(1, "orphan");
  dictionary.setWordText(2, "other");
  setLinks(0, {{2, 1}});
  setLinks(1, {{0, 1}});
  setLinks(2, {{0, 1}});
  ScriptedRandom random;
  EXPECT_EQ(generateReplyAbout(dictionary, predecessors, 1, random).view(), "Orphan.");
  // With no link into the word there is no total to draw below, so the backward walk must end
  // without asking. The one draw is the forward step to the boundary.
  EXPECT_EQ(random.asked, (std::vector<unsigned>{1}));
}

TEST_F(ReplyAboutTest, AWordWhoseOnlyPredecessorIsItselfIsCutAtTheBound) {
  dictionary.setWordCount(2);
  dictionary.setWordText(1, "loop");
  dictionary.setWordText(2, "b");
  setLinks(0, {{2, 1}});
  // The only link into "loop" comes from itself, so walking backward cannot reach the boundary;
  // only the limit on steps ends it.
  setLinks(1, {{1, 1}, {0, 1}});
  setLinks(2, {{0, 1}});
  ReplyWalk walk;
  SeededRandom random(7);
  ShortString reply = generateReplyAbout(dictionary, predecessors, 1, random, &walk);
  // 51 times "loop" with 50 blanks makes 254 characters, and the full stop fills the last place.
  ASSERT_EQ(reply.size(), 255u);
  EXPECT_EQ(reply.view().substr(0, 10), "Loop loop ");
  EXPECT_EQ(reply.view().substr(245), "loop loop.");
  std::size_t backward = 0;
  for (const WalkStep& step : walk.steps()) backward += step.direction == WalkDirection::Backward;
  EXPECT_EQ(backward, std::size_t(MAX_REPLY_STEPS));
  EXPECT_GT(walk.steps().size(), backward);  // and then forward as usual
}

TEST_F(ReplyAboutTest, ALongReplyKeepsItsWordAndIsCutAt255) {
  // Ten words of 50 letters in one sentence: 510 characters with blanks.
  std::string sentence;
  // The digit makes the fiftieth letter of each word, so every word is distinct and exactly as
  // long as a stored word may be.
  for (int i = 0; i < 10; ++i) sentence += std::string(49, char('a' + i)) + char('0' + i) + " ";
  sentence.pop_back();
  learn({sentence});
  auto word = [](int i) { return std::string(49, char('a' + i)) + char('0' + i); };
  ScriptedRandom random;
  ShortString reply =
      generateReplyAbout(dictionary, predecessors, dictionary.findWord(word(5)), random);
  // Of the five words before it only the four nearest fit with it.
  ASSERT_EQ(reply.size(), 255u);
  // Five words of 50, four blanks and the full stop make 255, so neither another word before nor
  // one after has room.
  EXPECT_EQ(reply.view(), "B" + word(1).substr(1) + " " + word(2) + " " + word(3) + " " + word(4) +
                              " " + word(5) + ".");
  // Six draws go back from word 5 through word 0 to the boundary, and five go forward through word
  // 9 to the boundary.
  EXPECT_EQ(random.asked.size(), 11u);  // both walks run on to the boundary

  // Near the start, the words after it are cut as in every reply.
  ScriptedRandom again;
  reply = generateReplyAbout(dictionary, predecessors, dictionary.findWord(word(1)), again);
  ASSERT_EQ(reply.size(), 255u);
  // Only word 0 comes before word 1, so the reply opens with it and the cut falls among the words
  // that follow.
  EXPECT_EQ(reply.view().substr(0, 51), "A" + word(0).substr(1) + " ");
  EXPECT_EQ(reply[254], '.');
}

TEST_F(ReplyAboutTest, TheRarestKnownWordOfTheLine) {
  // The links into each word add up to 3 for "the", 2 for "cat" and "sat", and 1 for "dog" and
  // "ran". The empty sentence stores an empty word, which an empty line must still not pick.
  learn({"the cat sat", "the dog sat", "the cat ran", ""});
  struct Case {
    const char* line;
    const char* word;  // null: none
  };
  // On a tie the word that comes first in the line wins: "cat sat" gives "cat" and "sat cat" gives
  // "sat". Lines are normalised first, so capitals, digits and full stops do not hide a known
  // word.
  const Case cases[] = {
      {"the cat", "cat"},         {"cat sat", "cat"},  {"sat cat", "sat"},
      {"The DOG sat!", "dog"},    {"ran. dog", "ran"}, {"zebra the", "the"},
      {"zebra unicorn", nullptr}, {"", nullptr},       {"123", nullptr},
      {"cat 123 the", "cat"},     {"...", nullptr},    {"the.the.cat", "cat"},
  };
  for (const Case& c : cases) {
    int found = rarestKnownWord(dictionary, predecessors, c.line);
    if (c.word == nullptr) {
      EXPECT_EQ(found, 0) << c.line;
    } else {
      EXPECT_EQ(found, dictionary.findWord(c.word)) << c.line;
    }
  }
}

TEST_F(ReplyAboutTest, WithTheItemOffEveryReplyIsTheUsualOneDrawForDraw) {
  learn({"the cat sat", "the dog sat on the mat", "a cat ran away", "dogs and cats"});
  TalkAbout off;
  for (std::uint64_t seed : {1u, 2u, 3u, 42u, 1992u, 65535u}) {
    // Two generators with the same seed run side by side, one for each way of replying, so that a
    // difference in draws shows up as different replies.
    SeededRandom usual(seed), talking(seed);
    for (const char* line : {"the cat", "dogs ran", "", "zebra"}) {
      EXPECT_EQ(replyToLine(dictionary, line, talking, &off).view(),
                generateReply(dictionary, usual).view())
          << "seed " << seed << " line " << line;
    }
    // One more draw from each shows that they stand at the same place: a draw wasted on the last
    // reply would not show in its text.
    EXPECT_EQ(talking.randomBelow(1000000), usual.randomBelow(1000000)) << "seed " << seed;
  }
}

TEST_F(ReplyAboutTest, WithTheItemOnTheReplyIsAboutTheRarestWord) {
  learn({"the cat sat", "the dog sat", "the cat ran"});
  TalkAbout on;
  on.whatIsSaid = true;
  SeededRandom random(5);
  for (int i = 0; i < 20; ++i) {
    std::string reply(replyToLine(dictionary, "The dog!", random, &on).view());
    // "dog" follows only "the" in this store, so it cannot open the reply and the capital letter
    // cannot hide it.
    EXPECT_NE(reply.find("dog"), std::string::npos) << reply;
  }
  // No known word: the usual reply, draw for draw.
  SeededRandom usual(9), talking(9);
  EXPECT_EQ(replyToLine(dictionary, "zebra", talking, &on).view(),
            generateReply(dictionary, usual).view());
}

// Every reply about a word holds that word whole, and every step of its
// walk is a link of the Dictionary, read the way the step went.
TEST_F(ReplyAboutTest, EveryReplyHoldsItsWordAndWalksOnlyOverLinks) {
  const char* vocabulary[] = {"i", "you", "like", "cats", "dogs", "and", "the", "sun", "runs"};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // The same index serves every round, so it must also follow a store that was emptied and
    // learned anew.
    dictionary.reset();
    SeededRandom random(seed);
    for (int line = 0; line < 30; ++line) {
      std::string sentence;
      for (unsigned n = random.randomBelow(6) + 1; n > 0; --n) {
        if (!sentence.empty()) sentence += ' ';
        sentence += vocabulary[random.randomBelow(9)];
      }
      learnSentence(dictionary, sentence);
    }
    for (int word = 1; word <= dictionary.wordCount(); ++word) {
      ReplyWalk walk;
      std::string reply(generateReplyAbout(dictionary, predecessors, word, random, &walk).view());
      // Undoes the capital and the closing full stop, so that the word can be searched for with a
      // blank on both sides; "the" inside a longer word would not match.
      reply[0] = char(std::tolower(static_cast<unsigned char>(reply[0])));
      reply.back() = ' ';
      std::string whole = " " + std::string(dictionary.wordText(word)) + " ";
      EXPECT_NE((" " + reply).find(whole), std::string::npos) << seed << ": " << reply;
      int expectedFrom = word;
      bool forward = false;
      for (const WalkStep& step : walk.steps()) {
        // The walk holds both halves in one list. The first forward step starts again from the
        // chosen word, not from where the backward walk ended.
        if (step.direction == WalkDirection::Forward && !forward) {
          forward = true;
          expectedFrom = word;
        }
        ASSERT_EQ(step.from, expectedFrom) << seed;
        // Links are stored with the word they leave. A backward step from "cat" to "the" is
        // therefore looked up in the table of "the", with "cat" as successor.
        int tableOwner = forward ? step.from : step.to;
        int successor = forward ? step.to : step.from;
        int link = dictionary.links(tableOwner).findLink(unsigned(successor));
        ASSERT_NE(link, 0) << seed << ": no link " << tableOwner << " -> " << successor;
        EXPECT_EQ(step.count, dictionary.links(tableOwner).count(link));
        expectedFrom = step.to;
      }
      // Even a word that only ends sentences takes one forward step, the one to the boundary.
      EXPECT_TRUE(forward) << seed;
    }
  }
}

TEST_F(ReplyAboutTest, TheConversationRepliesAboutWhatIsSaidWhenAsked) {
  // Stands in for the console: it hands out the prepared lines in order and collects everything
  // written, so that whole conversations can be compared as text.
  struct Lines : Console {
    std::vector<std::string> in;
    std::string out;
    void writeText(std::string_view text) override { out += text; }
    std::size_t readLine(char* buffer, std::size_t capacity) override {
      // A length of 0 means that there is no more input; an empty line would still bring its line
      // ending.
      if (in.empty()) return 0;
      std::string line = in.front() + "\r\n";
      in.erase(in.begin());
      std::size_t n = std::min(line.size(), capacity);
      std::copy_n(line.data(), n, buffer);
      return n;
    }
    void setCursor(int, int) override {}
    int cursorRow() override { return 1; }
  };
  auto talk = [&](TalkAbout* about, std::uint64_t seed) {
    // Each conversation starts with nothing learned, so two runs with the same seed differ only by
    // the hook they are given.
    dictionary.reset();
    Lines console;
    console.in = {"the cat sat", "the dog sat", "the cat ran", "a zebra? the zebra"};
    SeededRandom random(seed);
    ConversationHooks hooks;
    hooks.talkAbout = about;
    runConversation(console, dictionary, random, hooks);
    return console.out;
  };
  TalkAbout off, on;
  on.whatIsSaid = true;
  for (std::uint64_t seed : {3u, 4u, 5u}) {
    // Having the item switched off must give the same transcript as having no hook.
    EXPECT_EQ(talk(&off, seed), talk(nullptr, seed)) << seed;
    std::string said = talk(&on, seed);
    // The last line is learned first: "a" came once before "zebra" and
    // once nothing did, "zebra" twice; "a" is the rarest.
    std::string last = said.substr(said.rfind("QWELL: "));
    // Only the boundary leads to "a", so the backward walk ends at once and the reply opens with
    // it. Its only successor is "zebra", so a blank has to follow the capital A whatever the seed
    // draws.
    EXPECT_EQ(last.substr(0, 9), "QWELL: A ") << last;
  }
}

}  // namespace
}  // namespace qwell
