// SPDX-License-Identifier: MIT
// Any bytes as a text file to import: the invariants hold afterwards, and
// the text read in pieces (their size from the first byte) learns exactly
// what it learns read whole.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/invariants.h"
#include "files/dictionary_format.h"
#include "files/text_import.h"

namespace {

std::vector<char> importInPieces(qwell::Dictionary& dictionary, std::span<const char> text,
                                 std::size_t piece) {
  dictionary.reset();
  qwell::TextImport import(dictionary);
  while (!text.empty()) {
    std::size_t n = std::min(piece, text.size());
    if (!import.take(text.first(n))) break;
    text = text.subspan(n);
  }
  import.finish();
  if (auto broken = qwell::checkInvariants(dictionary)) {
    std::fprintf(stderr, "import breaks an invariant: %s\n", broken->c_str());
    std::abort();
  }
  return qwell::encodeDictionary(dictionary);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static auto dictionary = qwell::Dictionary::create();
  std::span<const char> text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<char> whole = importInPieces(*dictionary, text, text.size() + 1);
  std::vector<char> pieces = importInPieces(*dictionary, text, 1 + data[0] % 16);
  if (whole != pieces) {
    std::fprintf(stderr, "reading in pieces changed what was learned\n");
    std::abort();
  }
  return 0;
}
