// SPDX-License-Identifier: MIT

#include "engine/reply_generator.h"

#include "engine/scan/byte_scan.h"

namespace qwell {

namespace {

// The link that a draw r in 1..total picks: links earlier in the table take
// the lower values. 0 when the table cannot give one.
int pickLink(const LinkTable& table, unsigned r) {
  return scan::findDrawnLink(table.bytes, table.linkCount(), r);
}

}  // namespace

void walkForward(const Dictionary& dictionary, int from, RandomSource& random, ReplyWalk* walk,
                 ShortString& reply) {
  int current = from;
  for (long step = 0; step < MAX_REPLY_STEPS; ++step) {
    const LinkTable& table = dictionary.links(current);
    unsigned total = table.total();
    // A word with no links ends the walk as the boundary word would.
    if (total == 0) break;
    int link = pickLink(table, random.randomBelow(total) + 1);
    int stoodOn = current;
    current = link != 0 ? int(table.successor(link)) : BOUNDARY_WORD;
    if (walk != nullptr && link != 0) {
      walk->add({std::int16_t(stoodOn), std::int16_t(current), std::uint16_t(table.count(link)),
                 total, WalkDirection::Forward});
    }
    if (current == BOUNDARY_WORD || current > MAX_WORD_INDEX) break;
    if (!reply.full()) {
      reply.append(dictionary.wordText(current));
      reply.push_back(' ');
    }
  }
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
