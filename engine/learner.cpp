// SPDX-License-Identifier: MIT

#include "engine/learner.h"

#include <cstring>

#include "engine/scan/byte_scan.h"

namespace qwell {

namespace {

// The next word of `text` from `at` on, skipping empty pieces between
// blanks; the last piece, possibly empty, is taken whole. Moves `at` past
// the word and its blank.
std::string_view takeWord(std::string_view text, std::size_t& at) {
  for (;;) {
    std::size_t blank = scan::findNextBlank(text, at);
    std::string_view word = text.substr(at, blank - at);
    if (blank == text.size()) {
      at = blank;
      return word;
    }
    at = blank + 1;
    if (!word.empty()) return word;
  }
}

}  // namespace

LinkOutcome addLink(Dictionary& dictionary, int from, int to) {
  LinkTable& table = dictionary.links(from);
  if (int j = table.findLink(unsigned(to))) {
    if (table.count(j) >= MAX_LINK_COUNT) return LinkOutcome::Held;
    table.setCount(j, table.count(j) + 1);
    table.setTotal(table.total() + 1);
    return LinkOutcome::Counted;
  }
  int n = table.linkCount();
  if (n >= MAX_LINKS) return LinkOutcome::LeftOut;
  table.setLinkCount(n + 1);
  table.setSuccessor(n + 1, unsigned(to));
  table.setCount(n + 1, 1);
  table.setTotal(table.total() + 1);
  return LinkOutcome::Added;
}

namespace {

void countLink(LearningTally* tally, LinkOutcome outcome) {
  if (tally == nullptr) return;
  if (outcome == LinkOutcome::Held) ++tally->countsHeld;
  if (outcome == LinkOutcome::LeftOut) ++tally->linksLeftOut;
}

}  // namespace

void learnSentence(Dictionary& dictionary, std::string_view sentence, LearningTally* tally) {
  if (tally != nullptr) ++tally->sentencesLearned;
  // A WordText ends at a NUL, so a sentence is learned as far as its first.
  if (const void* nul = std::memchr(sentence.data(), '\0', sentence.size())) {
    sentence = sentence.substr(0, std::size_t(static_cast<const char*>(nul) - sentence.data()));
  }
  std::size_t at = 0;
  int previous = BOUNDARY_WORD;
  bool anyWord = false;
  do {
    // Looked up as it would be stored: a WordText holds 50 characters.
    std::string_view word = takeWord(sentence, at).substr(0, MAX_WORD_LENGTH);
    int current = dictionary.findWord(word);
    if (current == 0) {
      current = dictionary.appendWord(word);
      if (tally != nullptr) ++(current != 0 ? tally->wordsAdded : tally->wordsLeftOut);
    }
    // A word with no free slot is left out; the chain skips over it.
    if (current == 0) continue;
    countLink(tally, addLink(dictionary, previous, current));
    previous = current;
    anyWord = true;
  } while (at < sentence.size());
  if (anyWord) countLink(tally, addLink(dictionary, previous, BOUNDARY_WORD));
}

}  // namespace qwell
