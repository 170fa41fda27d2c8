#pragma once
// SPDX-License-Identifier: MIT
// For the fuzz targets of the vocabulary's changes: the fuzzer's bytes read
// as a series of steps, and the changes a step can make to the Dictionary
// (learning a line, deleting a word, correcting one to a new spelling or to
// a known word, filling the store).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/conversation.h"
#include "engine/dictionary.h"
#include "engine/fuzz/fill_store.h"
#include "maintenance/correct_spelling.h"
#include "maintenance/delete_word.h"

namespace qwell::fuzzing {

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

[[noreturn]] inline void fail(const char* step, const std::string& why) {
  std::fprintf(stderr, "after %s: %s\n", step, why.c_str());
  std::abort();
}

inline constexpr unsigned CHANGE_KINDS = 5;

// Makes the change of `kind` (below CHANGE_KINDS), reading what it needs
// from `input`; returns what it did, for a failure's message.
inline const char* makeChange(Dictionary& d, Input& input, unsigned kind) {
  auto pickWord = [&] { return 1 + int(input.byte() % unsigned(d.wordCount())); };
  switch (kind) {
    case 0: {
      std::string line = input.text(input.byte() % 80);
      if (!line.empty()) learnLine(d, line);
      return "learning";
    }
    case 1: {
      if (d.wordCount() == 0) return "deleting";
      std::string selection(d.wordText(pickWord()));
      WordChoice choice = chooseWordToDelete(d, selection);
      if (choice.asksConfirmation()) deleteChosenWord(d, choice.word);
      return "deleting";
    }
    case 2: {
      if (d.wordCount() == 0) return "correcting to a new spelling";
      std::string selection(d.wordText(pickWord()));
      std::string spelling = input.text(input.byte() % 60);
      WordChoice choice = chooseCorrection(d, selection, spelling);
      if (choice.asksConfirmation()) applySpellingCorrection(d, choice.word, spelling);
      return "correcting to a new spelling";
    }
    case 3: {
      if (d.wordCount() == 0) return "correcting to a known word";
      int chosen = pickWord();
      std::string spelling(d.wordText(pickWord()));
      applySpellingCorrection(d, chosen, spelling);
      return "correcting to a known word";
    }
    default:
      fillStore(d);
      return "filling the store";
  }
}

}  // namespace qwell::fuzzing
