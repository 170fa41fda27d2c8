// SPDX-License-Identifier: MIT

#include "engine/learner.h"

#include <array>
#include <cstring>

#include "engine/scan/byte_scan.h"
#include "engine/short_string.h"
#include "engine/word_key.h"

namespace qwell {

namespace {

// A sentence of up to 255 characters copied with room after it, so that the
// key of each of its words is read with two loads.
class SentenceInRoom {
 public:
  explicit SentenceInRoom(std::string_view sentence) {
    // Longer sentences never come from the normaliser; they are read where
    // they are, each word's key made without the room.
    if (sentence.size() > ShortString::CAPACITY) {
      text_ = sentence;
      return;
    }
    std::memcpy(bytes_.data(), sentence.data(), sentence.size());
    // The loads read past the last word into bytes that the key masks off.
    std::memset(bytes_.data() + sentence.size(), 0, KEY_BYTES);
    text_ = {bytes_.data(), sentence.size()};
    copied_ = true;
  }

  std::string_view text() const { return text_; }
  // The key of a word of text().
  WordKey keyOf(std::string_view word) const {
    return copied_ ? makeWordKeyInRoom(word.data(), word.size()) : makeWordKey(word);
  }

 private:
  std::array<char, ShortString::CAPACITY + KEY_BYTES> bytes_;
  std::string_view text_;
  bool copied_ = false;
};

// The next word of `text` from `at` on, skipping empty pieces between
// blanks; the last piece, possibly empty, is taken whole. Moves `at` past
// the word and its blank. A WordText ends at a NUL, so a sentence is learned
// as far as its first: `text` ends where the search meets one.
std::string_view takeWord(std::string_view& text, std::size_t& at) {
  for (;;) {
    std::size_t blank = scan::findWordEnd(text, at);
    if (blank < text.size() && text[blank] == '\0') text = text.substr(0, blank);
    std::string_view word = text.substr(at, blank - at);
    if (blank == text.size()) {
      at = blank;
      return word;
    }
    at = blank + 1;
    if (!word.empty()) return word;
  }
}

// Counts each step in the Dictionary as it comes.
class CountingNow {
 public:
  CountingNow(Dictionary& dictionary, LearningTally* tally)
      : dictionary_(dictionary), tally_(tally) {}
  void operator()(int from, int to) {
    countLeftOut(tally_, countStep(dictionary_.links(from), unsigned(to)));
  }

 private:
  Dictionary& dictionary_;
  LearningTally* tally_;
};

}  // namespace

LinkOutcome addLink(Dictionary& dictionary, int from, int to) {
  return countStep(dictionary.links(from), unsigned(to));
}

void learnSentence(Dictionary& dictionary, std::string_view sentence, LearningTally* tally) {
  const SentenceInRoom inRoom(sentence);
  std::string_view text = inRoom.text();
  std::size_t at = 0;
  WordChain chain(dictionary, tally, CountingNow(dictionary, tally));
  do {
    // Looked up as it would be stored: a WordText holds 50 characters.
    std::string_view word = takeWord(text, at).substr(0, MAX_WORD_LENGTH);
    chain.take(inRoom.keyOf(word), word);
    // A NUL right after a blank ends the sentence there, as at its end.
  } while (at < text.size() && text[at] != '\0');
  chain.end();
}

void learnWords(Dictionary& dictionary, std::span<const SentenceWord> words, LearningTally* tally) {
  chainWords(dictionary, words, tally, CountingNow(dictionary, tally));
}

}  // namespace qwell
