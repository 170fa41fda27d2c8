#include "engine/learner.h"

#include <cstring>

namespace qwell {

namespace {

// The next word from the left of `rest`, skipping empty pieces between
// blanks; the last piece, possibly empty, is taken whole.
std::string_view takeWord(std::string_view& rest) {
  // Words are short: a plain loop beats a library search here.
  for (;;) {
    std::size_t blank = 0;
    while (blank < rest.size() && rest[blank] != ' ') ++blank;
    std::string_view word = rest.substr(0, blank);
    if (blank == rest.size()) {
      rest = {};
      return word;
    }
    rest.remove_prefix(blank + 1);
    if (!word.empty()) return word;
  }
}

}  // namespace

void addLink(Dictionary& dictionary, int from, int to) {
  LinkTable& table = dictionary.links(from);
  if (int j = table.findLink(unsigned(to))) {
    if (table.count(j) < MAX_LINK_COUNT) {
      table.setCount(j, table.count(j) + 1);
      table.setTotal(table.total() + 1);
    }
    return;
  }
  int n = table.linkCount();
  if (n >= MAX_LINKS) return;
  table.setLinkCount(n + 1);
  table.setSuccessor(n + 1, unsigned(to));
  table.setCount(n + 1, 1);
  table.setTotal(table.total() + 1);
}

void learnSentence(Dictionary& dictionary, std::string_view sentence) {
  // A WordText ends at a NUL, so a sentence is learned as far as its first.
  if (const void* nul = std::memchr(sentence.data(), '\0', sentence.size())) {
    sentence = sentence.substr(0, std::size_t(static_cast<const char*>(nul) - sentence.data()));
  }
  std::string_view rest = sentence;
  int previous = BOUNDARY_WORD;
  bool anyWord = false;
  do {
    // Looked up as it would be stored: a WordText holds 50 characters.
    std::string_view word = takeWord(rest).substr(0, MAX_WORD_LENGTH);
    int current = dictionary.findWord(word);
    if (current == 0) current = dictionary.appendWord(word);
    // A word with no free slot is left out; the chain skips over it.
    if (current == 0) continue;
    addLink(dictionary, previous, current);
    previous = current;
    anyWord = true;
  } while (!rest.empty());
  if (anyWord) addLink(dictionary, previous, BOUNDARY_WORD);
}

}  // namespace qwell
