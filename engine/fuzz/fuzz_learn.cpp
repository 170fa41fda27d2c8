// SPDX-License-Identifier: MIT
// Lines learned one after another, as typed: the store's invariants hold
// after each, and a reply always ends. The first byte seeds the draws; lines
// are split at line feeds. A byte 0x01 at the start of a line asks to fill
// the store to its last slot first, so the full store is reached quickly.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/conversation.h"
#include "engine/fuzz/fill_store.h"
#include "engine/invariants.h"
#include "engine/reply_generator.h"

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
    qwell::ShortString reply = qwell::generateReply(*dictionary, random);
    bool silent = dictionary->wordCount() == 0 && reply == qwell::CANNOT_SPEAK_REPLY;
    if (!silent && (reply.empty() || reply[reply.size() - 1] != '.')) std::abort();
  }
  return 0;
}
