#pragma once
// SPDX-License-Identifier: MIT
// Text files that are never written: bytes made as they are read, so a
// test can import hundreds of megabytes in constant memory.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace qwell::proof {

enum class TextKind {
  Binary,         // every byte value, at random
  Nul,            // nothing but NUL bytes
  EndlessLine,    // sentences without a single line end
  MixedLineEnds,  // lines ended by CR, LF, CR LF or LF CR
  SameLinesCrLf,  // MixedLineEnds with every line end written as CR LF
  Prose,          // ordinary sentences, one to a line
};

class GeneratedText final : public ReadableFile {
 public:
  // At most `size` bytes, and for the kinds made of sentences at most
  // `sentences` of them.
  GeneratedText(TextKind kind, std::uint64_t size, std::uint64_t sentences = UINT64_MAX)
      : kind_(kind), size_(size), sentences_(sentences) {}

  std::ptrdiff_t read(std::span<char> into) override {
    std::size_t n = std::size_t(std::min<std::uint64_t>(into.size(), size_ - made_));
    std::size_t i = 0;
    for (; i < n; ++i) {
      if (!more()) break;
      into[i] = next();
    }
    made_ += i;
    return std::ptrdiff_t(i);
  }
  std::optional<std::uint64_t> size() override { return size_; }

 private:
  std::uint32_t random() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  bool madeOfSentences() const { return kind_ != TextKind::Binary && kind_ != TextKind::Nul; }
  bool more() {
    if (!madeOfSentences() || at_ < pending_.size()) return true;
    if (sentencesMade_ == sentences_) return false;
    ++sentencesMade_;
    makePiece();
    return true;
  }
  // The bytes of a sentence come from `pending_`.
  char next() {
    if (kind_ == TextKind::Binary) return char(random());
    if (kind_ == TextKind::Nul) return '\0';
    return pending_[at_++];
  }
  void makePiece() {
    static constexpr std::string_view WORDS[] = {"the", "cat", "sat",  "on",    "mat",       "a",
                                                 "dog", "ran", "far",  "away",  "and",       "then",
                                                 "it",  "was", "late", "Don't", "well-known"};
    pending_.clear();
    at_ = 0;
    // Two sentences: the first ends inside the line, the second runs on
    // into the next line unless it ends the line with a full stop of its
    // own (which the normaliser takes off again).
    for (int sentence = 0; sentence < 2; ++sentence) {
      if (sentence > 0) pending_ += random() % 2 == 0 ? ". " : ".";
      int words = 1 + int(random() % 6);
      for (int w = 0; w < words; ++w) {
        if (w > 0) pending_ += ' ';
        pending_ += WORDS[random() % std::size(WORDS)];
      }
    }
    if (random() % 3 == 0) pending_ += '.';
    switch (kind_) {
      case TextKind::EndlessLine:
        pending_ += ". ";
        break;
      case TextKind::MixedLineEnds:
      case TextKind::SameLinesCrLf: {
        static constexpr std::string_view ENDS[] = {"\r", "\n", "\r\n", "\n\r"};
        static constexpr std::string_view AS_CR_LF[] = {"\r\n", "\r\n", "\r\n", "\r\n\r\n"};
        std::uint32_t end = random() % 4;
        pending_ += kind_ == TextKind::MixedLineEnds ? ENDS[end] : AS_CR_LF[end];
        break;
      }
      default:
        pending_ += "\r\n";
        break;
    }
  }

  TextKind kind_;
  std::uint64_t size_;
  std::uint64_t sentences_;
  std::uint64_t made_ = 0;
  std::uint64_t sentencesMade_ = 0;
  std::uint32_t state_ = 1992;
  std::string pending_;
  std::size_t at_ = 0;
};

}  // namespace qwell::proof
