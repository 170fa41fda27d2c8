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

// One step of the chain in the from word's table, found, counted and
// totalled in one go: an existing link rises (up to 255, and then nothing
// changes), a new one is appended while there are fewer than 200.
LinkOutcome countStep(LinkTable& table, unsigned to) {
  std::uint8_t* bytes = table.bytes.data();
  const int n = bytes[0];
  const int j = scan::findLinkTo(table.bytes, n, to);
  if (j != 0) {
    if (bytes[3 * j + 2] >= MAX_LINK_COUNT) return LinkOutcome::Held;
    ++bytes[3 * j + 2];
  } else {
    if (n >= MAX_LINKS) return LinkOutcome::LeftOut;
    bytes[0] = std::uint8_t(n + 1);
    bytes[3 * n + 3] = std::uint8_t(to >> 8);
    bytes[3 * n + 4] = std::uint8_t(to);
    bytes[3 * n + 5] = 1;
  }
  // The total is big-endian; below 51000, so it never wraps.
  const unsigned total = (unsigned(bytes[1]) << 8 | bytes[2]) + 1;
  bytes[1] = std::uint8_t(total >> 8);
  bytes[2] = std::uint8_t(total);
  return j != 0 ? LinkOutcome::Counted : LinkOutcome::Added;
}

void countLink(LearningTally* tally, LinkOutcome outcome) {
  if (tally == nullptr) return;
  if (outcome == LinkOutcome::Held) ++tally->countsHeld;
  if (outcome == LinkOutcome::LeftOut) ++tally->linksLeftOut;
}

}  // namespace

LinkOutcome addLink(Dictionary& dictionary, int from, int to) {
  return countStep(dictionary.links(from), unsigned(to));
}

void learnSentence(Dictionary& dictionary, std::string_view sentence, LearningTally* tally) {
  if (tally != nullptr) ++tally->sentencesLearned;
  const SentenceInRoom inRoom(sentence);
  std::string_view text = inRoom.text();
  std::size_t at = 0;
  int previous = BOUNDARY_WORD;
  bool anyWord = false;
  do {
    // Looked up as it would be stored: a WordText holds 50 characters.
    std::string_view word = takeWord(text, at).substr(0, MAX_WORD_LENGTH);
    int current = dictionary.findWord(inRoom.keyOf(word), word);
    if (current == 0) {
      current = dictionary.appendWord(word);
      if (tally != nullptr) ++(current != 0 ? tally->wordsAdded : tally->wordsLeftOut);
    }
    // A word with no free slot is left out; the chain skips over it.
    if (current == 0) continue;
    countLink(tally, countStep(dictionary.links(previous), unsigned(current)));
    previous = current;
    anyWord = true;
    // A NUL right after a blank ends the sentence there, as at its end.
  } while (at < text.size() && text[at] != '\0');
  if (anyWord) countLink(tally, countStep(dictionary.links(previous), BOUNDARY_WORD));
}

}  // namespace qwell
