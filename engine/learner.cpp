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
  const int n = table.linkCount();
  const int j = table.findLink(to);
  if (j != 0) {
    if (table.count(j) >= MAX_LINK_COUNT) return LinkOutcome::Held;
    table.setCount(j, table.count(j) + 1);
  } else {
    if (n >= MAX_LINKS) return LinkOutcome::LeftOut;
    table.setLinkCount(n + 1);
    table.setSuccessor(n + 1, to);
    table.setCount(n + 1, 1);
  }
  // Below 51000, so the total never wraps.
  table.setTotal(table.total() + 1);
  return j != 0 ? LinkOutcome::Counted : LinkOutcome::Added;
}

void countLink(LearningTally* tally, LinkOutcome outcome) {
  if (tally == nullptr) return;
  if (outcome == LinkOutcome::Held) ++tally->countsHeld;
  if (outcome == LinkOutcome::LeftOut) ++tally->linksLeftOut;
}

// The chain boundary, words, boundary of one sentence, counted as its
// words come.
class WordChain {
 public:
  WordChain(Dictionary& dictionary, LearningTally* tally)
      : dictionary_(dictionary), tally_(tally) {}

  // Finds or adds a word of at most 50 characters and counts the step to it.
  void take(const WordKey& key, std::string_view word) {
    int current = dictionary_.findWord(key, word);
    if (current == 0) {
      current = dictionary_.appendWord(word);
      if (tally_ != nullptr) ++(current != 0 ? tally_->wordsAdded : tally_->wordsLeftOut);
    }
    // A word with no free slot is left out; the chain skips over it.
    if (current == 0) return;
    countLink(tally_, countStep(dictionary_.links(previous_), unsigned(current)));
    previous_ = current;
    anyWord_ = true;
  }

  // A sentence with no word found or stored records nothing.
  void end() {
    if (anyWord_) countLink(tally_, countStep(dictionary_.links(previous_), BOUNDARY_WORD));
  }

 private:
  Dictionary& dictionary_;
  LearningTally* tally_;
  int previous_ = BOUNDARY_WORD;
  bool anyWord_ = false;
};

}  // namespace

LinkOutcome addLink(Dictionary& dictionary, int from, int to) {
  return countStep(dictionary.links(from), unsigned(to));
}

void learnSentence(Dictionary& dictionary, std::string_view sentence, LearningTally* tally) {
  if (tally != nullptr) ++tally->sentencesLearned;
  const SentenceInRoom inRoom(sentence);
  std::string_view text = inRoom.text();
  std::size_t at = 0;
  WordChain chain(dictionary, tally);
  do {
    // Looked up as it would be stored: a WordText holds 50 characters.
    std::string_view word = takeWord(text, at).substr(0, MAX_WORD_LENGTH);
    chain.take(inRoom.keyOf(word), word);
    // A NUL right after a blank ends the sentence there, as at its end.
  } while (at < text.size() && text[at] != '\0');
  chain.end();
}

void learnWords(Dictionary& dictionary, std::span<const SentenceWord> words, LearningTally* tally) {
  if (tally != nullptr) ++tally->sentencesLearned;
  WordChain chain(dictionary, tally);
  for (const SentenceWord& word : words) chain.take(word.key, word.text);
  chain.end();
}

}  // namespace qwell
