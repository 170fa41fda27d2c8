// SPDX-License-Identifier: MIT
// The walk against the plainest walk there is, on made-up Dictionaries of
// every odd kind (totals that are not the sums, counts of 0, successors
// past the last slot, texts of 50 characters with no NUL, any bytes): the
// same replies, the same steps and the same draws, seed for seed.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/reply_generator.h"

namespace qwell {
namespace {

// The walk link by link: a draw, the counts added one at a time until they
// reach it, each word appended while the reply has room.
ShortString plainWalk(const Dictionary& dictionary, int from, ShortString reply,
                      RandomSource& random, std::vector<WalkStep>& steps) {
  int current = from;
  for (long step = 0; step < MAX_REPLY_STEPS; ++step) {
    const LinkTable& table = dictionary.links(current);
    const unsigned total = table.total();
    if (total == 0) break;
    const unsigned draw = random.randomBelow(total) + 1;
    int link = 0;
    unsigned sum = 0;
    for (int j = 1; j <= table.linkCount() && link == 0; ++j) {
      sum += unsigned(table.count(j));
      if (sum >= draw) link = j;
    }
    const int stoodOn = current;
    current = link != 0 ? int(table.successor(link)) : BOUNDARY_WORD;
    if (link != 0) {
      steps.push_back({std::int16_t(stoodOn), std::int16_t(current),
                       std::uint16_t(table.count(link)), total, WalkDirection::Forward});
    }
    if (current == BOUNDARY_WORD || current > MAX_WORD_INDEX) break;
    if (!reply.full()) {
      reply.append(dictionary.wordText(current));
      reply.push_back(' ');
    }
  }
  return reply;
}

ShortString plainReply(const Dictionary& dictionary, RandomSource& random,
                       std::vector<WalkStep>& steps) {
  if (dictionary.wordCount() == 0) return ShortString(CANNOT_SPEAK_REPLY);
  ShortString reply = plainWalk(dictionary, BOUNDARY_WORD, ShortString(), random, steps);
  if (reply.empty()) return ShortString(BOUNDARY_TEXT);
  if (reply[0] >= 'a' && reply[0] <= 'z') reply[0] = char(reply[0] - 'a' + 'A');
  reply[reply.size() - 1] = '.';
  return reply;
}

// The seeded source behind an interface of its own, so that the walk asks
// it as it asks any source it does not know.
class ForwardedRandom : public RandomSource {
 public:
  explicit ForwardedRandom(std::uint64_t seed) : seeded_(seed) {}
  unsigned randomBelow(unsigned n) override { return seeded_.randomBelow(n); }

 private:
  SeededRandom seeded_;
};

// A Dictionary of `words` words whose walks end soon: about one link in
// four goes back to the boundary word, and every table has one that does.
void makeUp(Dictionary& dictionary, std::mt19937& random, int words) {
  auto below = [&](unsigned n) { return unsigned(random() % n); };
  dictionary.reset();
  dictionary.setWordCount(words);
  for (int slot = 1; slot <= words; ++slot) {
    WordText text{};
    const unsigned length = below(5) == 0 ? 50 : below(12);
    for (unsigned i = 0; i < length; ++i) {
      text.bytes[i] = below(3) == 0 ? char(1 + below(255)) : char('a' + below(26));
    }
    // Now and then a text of 50 characters whose 51st byte is no NUL.
    if (length == 50 && below(2) == 0) text.bytes[50] = 'x';
    LinkTable table{};
    for (std::uint8_t& byte : table.bytes) byte = std::uint8_t(random());
    dictionary.restoreSlot(slot, text, table);
  }
  for (int slot = 0; slot <= words; ++slot) {
    LinkTable& table = dictionary.links(slot);
    const int count = below(4) == 0 ? int(below(201)) : int(below(12));
    unsigned sum = 0;
    for (int j = 1; j <= count; ++j) {
      const unsigned successor = below(4) == 0    ? BOUNDARY_WORD
                                 : below(40) == 0 ? 1501 + below(60000)
                                                  : 1 + below(unsigned(words));
      table.setSuccessor(j, successor);
      table.setCount(j, below(6) == 0 ? 0 : int(1 + below(255)));
      sum += unsigned(table.count(j));
    }
    // A table with links has one back to the boundary word, which ends
    // the walk before its bound.
    if (count > 0) {
      const int back = int(1 + below(unsigned(count)));
      table.setSuccessor(back, BOUNDARY_WORD);
      sum -= unsigned(table.count(back));
      table.setCount(back, int(1 + below(255)));
      sum += unsigned(table.count(back));
    }
    table.setLinkCount(count);
    // Now and then a total past the sum, whose highest draws pick no link.
    table.setTotal(below(8) == 0 ? std::min(sum + 1 + below(300), 65535u) : sum);
  }
}

TEST(ReplyReference, RepliesStepsAndDrawsAreThoseOfThePlainWalk) {
  auto dictionary = Dictionary::create();
  std::mt19937 random(20);
  for (int round = 0; round < 300; ++round) {
    makeUp(*dictionary, random, round % 10 == 0 ? MAX_WORD_INDEX : int(1 + random() % 40));
    const std::uint64_t seed = random();
    SeededRandom seeded(seed), reference(seed);
    ForwardedRandom forwarded(seed);
    for (int reply = 0; reply < 20; ++reply) {
      ReplyWalk walk, forwardedWalk;
      std::vector<WalkStep> steps;
      const ShortString expected = plainReply(*dictionary, reference, steps);
      ASSERT_EQ(generateReply(*dictionary, seeded, &walk), expected) << round << " " << reply;
      ASSERT_EQ(walk.steps(), steps) << round << " " << reply;
      ASSERT_EQ(generateReply(*dictionary, forwarded, &forwardedWalk), expected) << round;
      ASSERT_EQ(forwardedWalk.steps(), steps) << round;
    }
    // The draws went on alike to the end.
    ASSERT_EQ(seeded.randomBelow(1u << 31), reference.randomBelow(1u << 31)) << round;
  }
}

// A walk that goes on from a reply begun elsewhere (a reply about a word):
// every length of the beginning, up to full.
TEST(ReplyReference, AWalkFromABegunReplyGoesOnAsThePlainWalk) {
  auto dictionary = Dictionary::create();
  std::mt19937 random(21);
  makeUp(*dictionary, random, 30);
  for (std::size_t begun = 0; begun <= ShortString::CAPACITY; ++begun) {
    const ShortString start(std::string(begun, 'b'));
    const int from = int(1 + random() % 30);
    SeededRandom seeded(begun), reference(begun);
    std::vector<WalkStep> steps;
    const ShortString expected = plainWalk(*dictionary, from, start, reference, steps);
    ShortString reply = start;
    ReplyWalk walk;
    walkForward(*dictionary, from, seeded, &walk, reply);
    ASSERT_EQ(reply, expected) << begun;
    ASSERT_EQ(walk.steps(), steps) << begun;
  }
}

}  // namespace
}  // namespace qwell
