// SPDX-License-Identifier: MIT
// Random sequences of learning, deleting, correcting, saving and loading:
// every invariant holds after each step, and a saved Dictionary loads back
// to the same bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/invariants.h"
#include "files/dictionary_format.h"
#include "maintenance/fuzz/random_changes.h"

using qwell::fuzzing::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto dictionary = qwell::Dictionary::create();
  qwell::Dictionary& d = *dictionary;
  d.reset();
  qwell::fuzzing::Input input(data, size);
  while (!input.empty()) {
    const char* step = "saving and loading";
    unsigned kind = input.byte() % (qwell::fuzzing::CHANGE_KINDS + 1);
    if (kind < qwell::fuzzing::CHANGE_KINDS) {
      step = qwell::fuzzing::makeChange(d, input, kind);
    } else {
      std::vector<char> saved = qwell::encodeDictionary(d);
      qwell::FileCheck check = qwell::readDictionaryFile(saved, d);
      if (!check.accepted()) fail(step, std::string(qwell::describe(*check.refusal)));
      if (qwell::encodeDictionary(d) != saved) fail(step, "the file loads to other bytes");
    }
    if (auto broken = qwell::checkInvariants(d)) fail(step, *broken);
  }
  return 0;
}
