// SPDX-License-Identifier: MIT
// Lines learned one after another, as typed: the store's invariants hold
// after each, and a reply always ends. A reply about the line's rarest
// word holds that word whole, and each of its steps is a link of the store. The first byte seeds
// the draws; lines are split at line feeds. A byte 0x01 at the start of a line asks to fill the
// store to its last slot first, so the full store is reached quickly.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/conversation.h"
#include "engine/fuzz/fill_store.h"
#include "engine/invariants.h"
#include "engine/reply_about.h"
#include "engine/reply_generator.h"

namespace {

void checkReplyAbout(const qwell::Dictionary& dictionary, qwell::PredecessorIndex& predecessors,
                     std::string_view line, qwell::RandomSource& random) {
  int word = qwell::rarestKnownWord(dictionary, predecessors, line);
  if (word == 0) return;
  static qwell::ReplyWalk walk;
  std::string reply(qwell::generateReplyAbout(dictionary, predecessors, word, random, &walk));
  if (reply.empty() || reply.back() != '.') std::abort();
  // Learned words have no capitals: only the reply's first letter does.
  reply.back() = ' ';
  if (reply[0] >= 'A' && reply[0] <= 'Z') reply[0] = char(reply[0] - 'A' + 'a');
  std::string whole = " " + std::string(dictionary.wordText(word)) + " ";
  if ((" " + reply).find(whole) == std::string::npos) std::abort();
  bool forward = false;
  int from = word;
  for (const qwell::WalkStep& step : walk.steps()) {
    if (step.direction == qwell::WalkDirection::Forward && !forward) {
      forward = true;
      from = word;
    }
    if (step.from != from) std::abort();
    int owner = forward ? step.from : step.to;
    int successor = forward ? step.to : step.from;
    int link = dictionary.links(owner).findLink(unsigned(successor));
    if (link == 0) std::abort();
    from = step.to;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static auto dictionary = qwell::Dictionary::create();
  dictionary->reset();
  qwell::SeededRandom random(data[0]);
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line[0] == '\x01') {
      qwell::fuzzing::fillStore(*dictionary);
      line.remove_prefix(1);
    }
    line = line.substr(0, qwell::LINE_BUFFER_SIZE - 2);
    if (!line.empty()) qwell::learnLine(*dictionary, line);
    if (auto broken = qwell::checkInvariants(*dictionary)) {
      std::fprintf(stderr, "%s\n", broken->c_str());
      std::abort();
    }
    static qwell::PredecessorIndex predecessors;
    if (!line.empty()) checkReplyAbout(*dictionary, predecessors, line, random);
    qwell::ShortString reply = qwell::generateReply(*dictionary, random);
    bool silent = dictionary->wordCount() == 0 && reply == qwell::CANNOT_SPEAK_REPLY;
    if (!silent && (reply.empty() || reply[reply.size() - 1] != '.')) std::abort();
  }
  return 0;
}
