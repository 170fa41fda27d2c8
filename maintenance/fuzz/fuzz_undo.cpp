// SPDX-License-Identifier: MIT
// Random sequences of learning, deleting, correcting and filling the store,
// each kept for undo, with undos and redos among them: each undo and each
// redo gives back the state it goes to, and every invariant holds after
// each step.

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
#include "engine/undo_history.h"
#include "files/dictionary_format.h"
#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"

namespace {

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

int pickWord(const qwell::Dictionary& dictionary, Input& input) {
  return 1 + int(input.byte() % unsigned(dictionary.wordCount()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto dictionary = std::make_unique<qwell::Dictionary>();
  qwell::Dictionary& d = *dictionary;
  d.reset();
  qwell::UndoHistory history;
  history.start(d);
  // The saved form of each state the history can go back or forward to;
  // states[at] is the Dictionary now. The history may let old ones go
  // sooner, when their bytes pass its budget.
  std::vector<std::vector<char>> states = {qwell::encodeDictionary(d)};
  std::size_t at = 0;
  Input input(data, size);
  while (!input.empty()) {
    const char* step = "";
    switch (input.byte() % 7) {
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
        qwell::WordChoice choice = qwell::chooseCorrection(d, selection, spelling);
        if (choice.asksConfirmation()) qwell::correctChosenWord(d, choice.word, spelling);
        break;
      }
      case 3: {
        step = "correcting to a known word";
        if (d.wordCount() == 0) break;
        int chosen = pickWord(d, input);
        std::string spelling(d.wordText(pickWord(d, input)));
        qwell::applySpellingCorrection(d, chosen, spelling);
        break;
      }
      case 4:
        step = "filling the store";
        qwell::fuzzing::fillStore(d);
        break;
      case 5:
        step = "undoing";
        if (!history.undo(d)) break;
        if (at == 0) fail(step, "an undo past the first state");
        if (qwell::encodeDictionary(d) != states[--at]) fail(step, "not the state before");
        break;
      case 6:
        step = "redoing";
        if (!history.redo(d)) break;
        if (at + 1 >= states.size()) fail(step, "a redo past the last state");
        if (qwell::encodeDictionary(d) != states[++at]) fail(step, "not the state undone");
        break;
    }
    if (auto broken = qwell::checkInvariants(d)) fail(step, *broken);
    // An undo or a redo leaves nothing to record.
    if (history.record(d, step)) {
      states.resize(at + 1);
      states.push_back(qwell::encodeDictionary(d));
      ++at;
      // The history keeps no more than this many steps.
      if (states.size() > qwell::UndoHistory::MAX_STEPS + 1) {
        states.erase(states.begin());
        --at;
      }
    }
  }
  return 0;
}
