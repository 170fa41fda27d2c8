// SPDX-License-Identifier: MIT
// Random sequences of learning, deleting, correcting, saving and loading:
// every invariant holds after each step, and a saved Dictionary loads back
// to the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversation.h"
#include "engine/fuzz/fill_store.h"
#include "engine/invariants.h"
#include "files/dictionary_format.h"
#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"

namespace {

// Reads the fuzzer's bytes as a small program: one byte modulo 6 picks an operation, and the bytes
// after it supply word numbers, lengths and text. The operations share one Dictionary, so each
// starts from whatever the earlier ones left, and the invariants are checked after each. A broken
// rule, a refused file or a difference after reloading ends in abort, which the fuzzer records as
// a crash. Input hands the bytes out front to back and stops at the end: once spent it yields 0
// and empty text, so a cut-off operation can still finish.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  unsigned byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string text(std::size_t length) {
    std::size_t n = std::min(length, size_ - std::min(at_, size_));
    std::string taken(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return taken;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void fail(const char* step, const std::string& why) {
  std::fprintf(stderr, "after %s: %s\n", step, why.c_str());
  std::abort();
}

// The remainder plus 1 lands in 1..wordCount, so the boundary word 0 is never picked: with 3 words
// a byte of 7 gives 1 + 7 % 3 = 2. The callers test for an empty vocabulary first, as the
// remainder would otherwise divide by 0.
int pickWord(const qwell::Dictionary& dictionary, Input& input) {
  return 1 + int(input.byte() % unsigned(dictionary.wordCount()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One Dictionary serves all runs, so reset() has to clear what the previous input left;
  // otherwise a crash could not be replayed from its input alone.
  static auto dictionary = std::make_unique<qwell::Dictionary>();
  qwell::Dictionary& d = *dictionary;
  d.reset();
  Input input(data, size);
  while (!input.empty()) {
    const char* step = "";
    switch (input.byte() % 6) {
      case 0: {
        step = "learning";
        std::string line = input.text(input.byte() % 80);
        if (!line.empty()) qwell::learnLine(d, line);
        break;
      }
      case 1: {
        step = "deleting";
        if (d.wordCount() == 0) break;
        std::string selection(d.wordText(pickWord(d, input)));
        qwell::WordChoice choice = qwell::chooseWordToDelete(d, selection);
        if (choice.asksConfirmation()) qwell::deleteChosenWord(d, choice.word);
        break;
      }
      case 2: {
        step = "correcting to a new spelling";
        if (d.wordCount() == 0) break;
        std::string selection(d.wordText(pickWord(d, input)));
        std::string spelling = input.text(input.byte() % 60);
        // The spelling is lower-cased in place here, so the correction below receives the same
        // text that the confirmation shows.
        qwell::WordChoice choice = qwell::chooseCorrection(d, selection, spelling);
        if (choice.asksConfirmation()) qwell::correctChosenWord(d, choice.word, spelling);
        break;
      }
      case 3: {
        step = "correcting to a known word";
        if (d.wordCount() == 0) break;
        int chosen = pickWord(d, input);
        // Both picks can fall on the same word, so this reaches the correction to a word's own
        // text as well as the merge of two words.
        std::string spelling(d.wordText(pickWord(d, input)));
        qwell::applySpellingCorrection(d, chosen, spelling);
        break;
      }
      case 4: {
        step = "saving and loading";
        std::vector<char> saved = qwell::encodeDictionary(d);
        qwell::FileCheck check = qwell::readDictionaryFile(saved, d);
        if (!check.accepted()) fail(step, std::string(qwell::describe(*check.refusal)));
        // The file was loaded over the Dictionary it came from, so a second encoding must repeat
        // the first byte for byte.
        if (qwell::encodeDictionary(d) != saved) fail(step, "the file loads to other bytes");
        break;
      }
      case 5:
        step = "filling the store";
        qwell::fuzzing::fillStore(d);
        break;
    }
    if (auto broken = qwell::checkInvariants(d)) fail(step, *broken);
  }
  return 0;
}
