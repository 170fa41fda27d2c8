// SPDX-License-Identifier: MIT

#include "engine/reply_generator.h"

#include <array>
#include <cstring>
#include <typeinfo>

#include "engine/scan/byte_scan.h"

namespace qwell {

namespace {

// The reply as it is walked. Each word goes in whole, all the bytes of its
// slot copied at once and its length found after, while fewer than 255
// characters are in; what passes the 255th is cut once, at the end, which
// leaves what appending word by word up to 255 leaves. The room past the
// 255th takes the longest word and its blank.
class WalkedText {
 public:
  explicit WalkedText(const ShortString& start) : length_(start.size()) {
    std::memcpy(chars_.data(), start.data(), start.size());
  }

  void addWord(const WordText& word) {
    if (length_ >= ShortString::CAPACITY) return;
    std::memcpy(chars_.data() + length_, word.bytes.data(), WORD_TEXT_SIZE);
    length_ += scan::lengthBeforeNul(word.bytes.data(), MAX_WORD_LENGTH);
    chars_[length_++] = ' ';
  }

  void copyTo(ShortString& reply) const {
    reply.assign({chars_.data(), std::min(length_, ShortString::CAPACITY)});
  }

 private:
  std::array<char, ShortString::CAPACITY + WORD_TEXT_SIZE> chars_;
  std::size_t length_;
};

template <class Random>
void walkOn(const Dictionary& dictionary, int from, Random& random, ReplyWalk* walk,
            WalkedText& text) {
  int current = from;
  for (long step = 0; step < MAX_REPLY_STEPS; ++step) {
    const LinkTable& table = dictionary.links(current);
    unsigned total = table.total();
    // A word with no links ends the walk as the boundary word would.
    if (total == 0) break;
    int link = table.drawnLink(random.randomBelow(total) + 1);
    int stoodOn = current;
    current = link != 0 ? int(table.successor(link)) : BOUNDARY_WORD;
    if (walk != nullptr && link != 0) {
      walk->add({std::int16_t(stoodOn), std::int16_t(current), std::uint16_t(table.count(link)),
                 total, WalkDirection::Forward});
    }
    if (current == BOUNDARY_WORD || current > MAX_WORD_INDEX) break;
    text.addWord(dictionary.word(current));
  }
}

}  // namespace

void walkForward(const Dictionary& dictionary, int from, RandomSource& random, ReplyWalk* walk,
                 ShortString& reply) {
  WalkedText text(reply);
  // The source of every conversation gets its draws made in line; any
  // other (a test's script) is asked through its interface.
  if (typeid(random) == typeid(SeededRandom)) {
    walkOn(dictionary, from, static_cast<SeededRandom&>(random), walk, text);
  } else {
    walkOn(dictionary, from, random, walk, text);
  }
  text.copyTo(reply);
}

ShortString finishReply(ShortString reply) {
  if (reply.empty()) return ShortString(BOUNDARY_TEXT);
  if (reply[0] >= 'a' && reply[0] <= 'z') reply[0] = char(reply[0] - 'a' + 'A');
  reply[reply.size() - 1] = '.';
  return reply;
}

ShortString generateReply(const Dictionary& dictionary, RandomSource& random, ReplyWalk* walk) {
  if (walk != nullptr) walk->forget();
  if (dictionary.wordCount() == 0) return ShortString(CANNOT_SPEAK_REPLY);
  if (walk != nullptr) walk->start();
  ShortString reply;
  walkForward(dictionary, BOUNDARY_WORD, random, walk, reply);
  return finishReply(reply);
}

}  // namespace qwell
