// SPDX-License-Identifier: MIT

#include "engine/reply_about.h"

#include <array>

#include "engine/normaliser.h"
#include "engine/reply_generator.h"

namespace qwell {

namespace {

// The predecessor that a draw r in 1..total picks, in the index's order.
const Predecessor* pickPredecessor(std::span<const Predecessor> before, std::uint32_t r) {
  for (const Predecessor& p : before) {
    if (r <= p.count) return &p;
    r -= p.count;
  }
  return nullptr;
}

// The words before the chosen one that the reply keeps, nearest first: at
// most one a character, so a fixed array holds them.
struct WordsBefore {
  std::array<WordIndex, ShortString::CAPACITY> words;
  std::size_t count = 0;
  // Characters they take with their blanks, and those left for them.
  std::size_t length = 0;
  std::size_t room = 0;
  bool full = false;

  void add(const Dictionary& dictionary, int word) {
    std::size_t needed = dictionary.wordText(word).size() + 1;
    if (full || length + needed > room) {
      full = true;
      return;
    }
    words[count++] = WordIndex(word);
    length += needed;
  }
};

}  // namespace

ShortString generateReplyAbout(const Dictionary& dictionary, PredecessorIndex& predecessors,
                               int word, RandomSource& random, ReplyWalk* walk) {
  predecessors.update(dictionary);
  if (walk != nullptr) walk->start();
  WordsBefore before;
  before.room =
      ShortString::CAPACITY - std::min(ShortString::CAPACITY, dictionary.wordText(word).size() + 1);
  int current = word;
  for (long step = 0; step < MAX_REPLY_STEPS; ++step) {
    std::uint32_t total = predecessors.totalInto(current);
    // A word that nothing links to begins the sentence, as the boundary would.
    if (total == 0) break;
    const Predecessor* chosen =
        pickPredecessor(predecessors.of(current), random.randomBelow(total) + 1);
    if (chosen == nullptr) break;
    if (walk != nullptr) {
      walk->add({WordIndex(current), chosen->word, chosen->count, total, WalkDirection::Backward});
    }
    current = chosen->word;
    if (current == BOUNDARY_WORD) break;
    before.add(dictionary, current);
  }
  ShortString reply;
  for (std::size_t i = before.count; i > 0; --i) {
    reply.append(dictionary.wordText(before.words[i - 1]));
    reply.push_back(' ');
  }
  reply.append(dictionary.wordText(word));
  reply.push_back(' ');
  walkForward(dictionary, word, random, walk, reply);
  return finishReply(reply);
}

int rarestKnownWord(const Dictionary& dictionary, PredecessorIndex& predecessors,
                    std::string_view typedText) {
  predecessors.update(dictionary);
  ShortString normalised = normaliseInput(typedText);
  std::string_view rest = normalised.view();
  int rarest = 0;
  std::uint32_t least = 0;
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of(". ");
    std::string_view text = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (text.empty()) continue;
    // Learning keeps the first 50 characters of a longer word.
    int found = dictionary.findWord(text.substr(0, std::size_t(MAX_WORD_LENGTH)));
    if (found == 0) continue;
    std::uint32_t into = predecessors.totalInto(found);
    if (rarest == 0 || into < least) {
      rarest = found;
      least = into;
    }
  }
  return rarest;
}

ShortString replyToLine(const Dictionary& dictionary, std::string_view typedText,
                        RandomSource& random, TalkAbout* talk, ReplyWalk* walk) {
  if (talk != nullptr && talk->whatIsSaid && !typedText.empty()) {
    if (int word = rarestKnownWord(dictionary, talk->predecessors, typedText)) {
      return generateReplyAbout(dictionary, talk->predecessors, word, random, walk);
    }
  }
  return generateReply(dictionary, random, walk);
}

}  // namespace qwell
