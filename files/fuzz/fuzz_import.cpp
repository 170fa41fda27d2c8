// SPDX-License-Identifier: MIT
// Any bytes as a text file to import: the invariants hold afterwards, the
// text read in pieces (their size from the first byte) learns exactly what
// it learns read whole, and both learn and count what the same rules as
// separate steps, a line at a time, learn and count.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/invariants.h"
#include "files/dictionary_format.h"
#include "files/tests/line_by_line_import.h"
#include "files/text_import.h"

namespace {

template <typename Import>
std::vector<char> importInPieces(qwell::Dictionary& dictionary, std::span<const char> text,
                                 std::size_t piece, qwell::LearningTally& tally) {
  dictionary.reset();
  Import import(dictionary, &tally);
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
  const std::size_t piece = 1 + data[0] % 16;
  qwell::LearningTally wholeTally, piecesTally, referenceTally;
  std::vector<char> whole =
      importInPieces<qwell::TextImport>(*dictionary, text, text.size() + 1, wholeTally);
  std::vector<char> pieces =
      importInPieces<qwell::TextImport>(*dictionary, text, piece, piecesTally);
  if (whole != pieces || !(wholeTally == piecesTally)) {
    std::fprintf(stderr, "reading in pieces changed what was learned\n");
    std::abort();
  }
  std::vector<char> reference =
      importInPieces<qwell::testing::LineByLineImport>(*dictionary, text, piece, referenceTally);
  if (pieces != reference || !(piecesTally == referenceTally)) {
    std::fprintf(stderr, "the one pass learned otherwise than the steps a line at a time\n");
    std::abort();
  }
  return 0;
}
