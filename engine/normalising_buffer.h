#pragma once
// SPDX-License-Identifier: MIT
// Text normalised as its bytes are read, each byte looked at once: it is
// lower-cased and filtered onto the buffer, stays or goes by the class of
// the character kept before it and, as a kept blank or full stop, marks
// where a word or a sentence ends. Each sentence is then learned as its
// words, with their keys, straight from the buffer. The import's running
// buffer and a typed line are both read this way.
//
// Everything here is inline, so that the byte loop is compiled, and placed,
// in the file that runs it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/dictionary.h"
#include "engine/learner.h"
#include "engine/learning_tally.h"
#include "engine/link_counting.h"
#include "engine/normal_form.h"
#include "engine/short_string.h"
#include "engine/word_key.h"

namespace qwell {

namespace normal_form {

// The class of a byte that stops the reading: a NUL ends a text, and in a
// file a line end or a Ctrl-Z ends the line.
inline constexpr std::uint8_t STOPS_READING = 4;

// For the class before and the character's own, at 4 * before + own:
// whether the character stays (as STAYS has it), and whether it is a blank
// or full stop that stays, where a word ends. Side by side, so that the
// byte loop reaches both from one address.
struct StepRules {
  std::array<std::uint8_t, 16> stays{};
  std::array<std::uint8_t, 16> separates{};
};
inline constexpr StepRules STEP_RULES = [] {
  StepRules rules;
  for (int before = 0; before < 3; ++before) {
    for (int own = 0; own < 4; ++own) {
      rules.stays[4 * before + own] = STAYS[before][own];
      rules.separates[4 * before + own] = own == WORD_CHARACTER ? 0 : STAYS[before][own];
    }
  }
  return rules;
}();

// The class of each byte of a typed line: only a NUL stops it.
inline constexpr std::array<std::uint8_t, 256> TYPED_BYTE_CLASS = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 1; c < 256; ++c) classes[c] = CLASS[std::uint8_t(KEPT[c])];
  classes[0] = STOPS_READING;
  return classes;
}();

}  // namespace normal_form

class NormalisingBuffer {
 public:
  using ByteClasses = std::array<std::uint8_t, 256>;

  // Where the front trim stopped: at the first word character, or at a byte
  // that stops the reading, or at the end of the bytes given.
  struct FrontTrim {
    const char* at;
    bool atWord;
  };

  // Each sentence learned is counted in the tally, when there is one. With
  // a link counting, the steps of the sentences go to it to be counted;
  // without, they are counted as they come.
  NormalisingBuffer(Dictionary& dictionary, LearningTally* tally, LinkCounting* counting = nullptr)
      : dictionary_(dictionary), tally_(tally), counting_(counting) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // The front trim of a text: its bytes up to the first word character,
  // which is where its normal form begins. Once there, a word character
  // comes as after a full stop, and stays.
  template <const ByteClasses& CLASSES>
  FrontTrim skipFrontTrim(const char* at, const char* last) {
    for (; at < last; ++at) {
      const std::uint8_t own = CLASSES[std::uint8_t(*at)];
      if (own == normal_form::STOPS_READING) return {at, false};
      if (own == normal_form::WORD_CHARACTER) {
        before_ = normal_form::FULL_STOP;
        return {at, true};
      }
    }
    return {at, false};
  }

  // Normalises the bytes from `at` onto the buffer until `stop` or the first
  // byte that stops the reading, and returns where it stopped. The caller
  // gives no more bytes than the buffer has room for.
  template <const ByteClasses& CLASSES>
  const char* normalise(const char* at, const char* stop) {
    // Every byte is written, and only the ones that stay move on. The class
    // of the last one kept is all that is carried from one to the next,
    // times four, as the rules' row.
    std::size_t size = size_, separators = separatorCount_;
    unsigned before = 4u * before_;
    char* out = text_.data();
    std::uint8_t* marks = separators_.data();
    for (; at < stop; ++at) {
      const std::uint8_t c = std::uint8_t(*at);
      const unsigned own = CLASSES[c];
      if (own == normal_form::STOPS_READING) break;
      const unsigned rule = before | own;
      out[size] = normal_form::KEPT[c];
      marks[separators] = std::uint8_t(size);
      separators += normal_form::STEP_RULES.separates[rule];
      size += normal_form::STEP_RULES.stays[rule];
      before = own == normal_form::DROPPED ? before : 4 * own;
    }
    size_ = size;
    separatorCount_ = separators;
    before_ = std::uint8_t(before / 4);
    return at;
  }

  // A blank that joins what comes next to the text, which ends in a word
  // character; the end trim takes it away again if nothing follows.
  void joinWithBlank() {
    text_[size_] = ' ';
    separators_[separatorCount_++] = std::uint8_t(size_);
    ++size_;
    before_ = normal_form::BLANK;
  }

  // The end trim: what follows the last word character goes, and the marks
  // of the blanks and full stops in it.
  void trimEnd() {
    while (size_ > 0 && (text_[size_ - 1] == ' ' || text_[size_ - 1] == '.')) --size_;
    while (separatorCount_ > 0 && separators_[separatorCount_ - 1] >= size_) --separatorCount_;
  }

  // Learns every piece before a full stop as a sentence; what follows the
  // last one moves to the front. Says whether there was a full stop.
  bool learnEndedSentences() {
    std::size_t from = 0, kept = 0;
    for (std::size_t i = 0; i < separatorCount_; ++i) {
      const std::size_t at = separators_[i];
      if (text_[at] != '.') continue;
      learnSentence(from, at, kept);
      from = at + 1;
      kept = i + 1;
    }
    if (from == 0) return false;
    std::memmove(text_.data(), text_.data() + from, size_ - from);
    size_ -= from;
    for (std::size_t i = kept; i < separatorCount_; ++i) {
      separators_[i - kept] = std::uint8_t(separators_[i] - from);
    }
    separatorCount_ -= kept;
    return true;
  }

  // Learns the whole buffer, which holds no full stop, as one sentence (the
  // empty one too).
  void learnAsOneSentence() { learnSentence(0, size_, 0); }

  void clear() {
    size_ = 0;
    separatorCount_ = 0;
  }

 private:
  // Learns text_[from, to) as a sentence, its words cut at the blanks
  // marked from `separator` on, as learnSentence cuts a text: an empty piece
  // before a blank is skipped, a blank at the end ends the words, and
  // otherwise the last piece is taken whole, empty or not.
  void learnSentence(std::size_t from, std::size_t to, std::size_t separator) {
    std::size_t count = 0;
    auto add = [&](std::size_t length) {
      // Looked up as it would be stored: a WordText holds 50 characters.
      const std::size_t kept = std::min<std::size_t>(length, MAX_WORD_LENGTH);
      const char* text = text_.data() + from;
      words_[count++] = {{text, kept}, makeWordKeyInRoom(text, kept)};
    };
    for (;; ++separator) {
      const std::size_t blank = separator < separatorCount_ ? separators_[separator] : to;
      if (blank >= to) {
        add(to - from);
        break;
      }
      if (blank > from) {
        add(blank - from);
        if (blank + 1 == to) break;
      }
      from = blank + 1;
    }
    const std::span<const SentenceWord> words(words_.data(), count);
    if (counting_ == nullptr) {
      learnWords(dictionary_, words, tally_);
      return;
    }
    chainWords(dictionary_, words, tally_,
               [counting = counting_](int from, int to) { counting->add(from, to); });
  }

  Dictionary& dictionary_;
  LearningTally* tally_;
  LinkCounting* counting_;
  // The characters before size_, and room after 255 so that each word's key
  // is two loads (the bytes past a word are masked off).
  std::array<char, ShortString::CAPACITY + 1 + KEY_BYTES> text_{};
  std::size_t size_ = 0;
  // Where each blank and full stop of text_ stands, in order.
  std::array<std::uint8_t, ShortString::CAPACITY + 1> separators_{};
  std::size_t separatorCount_ = 0;
  // The words of the sentence being learned: a sentence of 255 characters
  // has at most 128.
  std::array<SentenceWord, ShortString::CAPACITY / 2 + 1> words_;
  // The class of the last character kept.
  std::uint8_t before_ = 0;
};

}  // namespace qwell
