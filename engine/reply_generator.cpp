// SPDX-License-Identifier: MIT

#include "engine/reply_generator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>

#include "engine/scan/byte_scan.h"

namespace qwell {

namespace {

static_assert(scan::WORD_SLOT_BYTES == WORD_TEXT_SIZE);

// A reply's first letter is upper-cased.
void capitalise(char& first) {
  if (first >= 'a' && first <= 'z') first = char(first - 'a' + 'A');
}

// The reply as it is walked. Each word goes in whole, all the bytes of its
// slot copied at once and its length found after, while fewer than 255
// characters are in; what passes the 255th is cut once, at the end, which
// leaves what appending word by word up to 255 leaves. The room past the
// 255th takes the longest word and its blank.
class WalkedText {
 public:
  WalkedText() = default;
  explicit WalkedText(const ShortString& start) : length_(start.size()) {
    std::memcpy(chars_.data(), start.data(), start.size());
  }

  void addWord(const WordText& word) {
    if (length_ >= ShortString::CAPACITY) return;
    std::memcpy(chars_.data() + length_, word.bytes.data(), WORD_TEXT_SIZE);
    length_ += scan::storedWordLength(word.bytes.data());
    chars_[length_++] = ' ';
  }

  std::string_view cut() const { return {chars_.data(), std::min(length_, ShortString::CAPACITY)}; }

  // The reply as finishReply makes it, made in place.
  ShortString finished() {
    const std::size_t size = std::min(length_, ShortString::CAPACITY);
    if (size == 0) return ShortString(BOUNDARY_TEXT);
    capitalise(chars_[0]);
    chars_[size - 1] = '.';
    return ShortString(std::string_view(chars_.data(), size));
  }

 private:
  std::array<char, ShortString::CAPACITY + WORD_TEXT_SIZE> chars_;
  std::size_t length_ = 0;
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

// The source of every conversation gets its draws made in line; any other
// (a test's script) is asked through its interface.
void walkFrom(const Dictionary& dictionary, int from, RandomSource& random, ReplyWalk* walk,
              WalkedText& text) {
  if (typeid(random) == typeid(SeededRandom)) {
    walkOn(dictionary, from, static_cast<SeededRandom&>(random), walk, text);
  } else {
    walkOn(dictionary, from, random, walk, text);
  }
}

}  // namespace

void walkForward(const Dictionary& dictionary, int from, RandomSource& random, ReplyWalk* walk,
                 ShortString& reply) {
  WalkedText text(reply);
  walkFrom(dictionary, from, random, walk, text);
  reply.assign(text.cut());
}

ShortString finishReply(ShortString reply) {
  if (reply.empty()) return ShortString(BOUNDARY_TEXT);
  capitalise(reply[0]);
  reply[reply.size() - 1] = '.';
  return reply;
}

ShortString generateReply(const Dictionary& dictionary, RandomSource& random, ReplyWalk* walk) {
  if (walk != nullptr) walk->forget();
  if (dictionary.wordCount() == 0) return ShortString(CANNOT_SPEAK_REPLY);
  if (walk != nullptr) walk->start();
  WalkedText text;
  walkFrom(dictionary, BOUNDARY_WORD, random, walk, text);
  return text.finished();
}

}  // namespace qwell
