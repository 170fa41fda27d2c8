// SPDX-License-Identifier: MIT
// Any bytes as a dictionary file: the reader never fails unsafely; a refused
// file leaves the Dictionary as it was; an accepted one keeps every
// invariant of a loaded file and encodes back to the same bytes, less the
// trailing ones.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/invariants.h"
#include "engine/learner.h"
#include "files/dictionary_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto dictionary = qwell::Dictionary::create();
  dictionary->reset();
  qwell::learnSentence(*dictionary, "what was there before");
  static const std::vector<char> before = qwell::encodeDictionary(*dictionary);

  std::span<const char> file(reinterpret_cast<const char*>(data), size);
  qwell::FileCheck check = qwell::readDictionaryFile(file, *dictionary);
  std::vector<char> after = qwell::encodeDictionary(*dictionary);
  if (!check.accepted()) {
    if (after != before) {
      std::fprintf(stderr, "a refused file changed the Dictionary\n");
      std::abort();
    }
    return 0;
  }
  if (auto broken = qwell::checkInvariants(*dictionary, qwell::Strictness::AcceptLoadedFile)) {
    std::fprintf(stderr, "accepted file breaks an invariant: %s\n", broken->c_str());
    std::abort();
  }
  if (after.size() != check.length || std::memcmp(after.data(), data, after.size()) != 0) {
    std::fprintf(stderr, "accepted file does not encode back to its bytes\n");
    std::abort();
  }
  return 0;
}
