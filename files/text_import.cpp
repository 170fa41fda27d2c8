// SPDX-License-Identifier: MIT

#include "files/text_import.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/learner.h"
#include "engine/normal_form.h"
#include "engine/scan/byte_scan.h"
#include "files/file_reason.h"

namespace qwell {

namespace {

constexpr char CARRIAGE_RETURN = '\r';

constexpr std::size_t CHUNK_SIZE = 64 * 1024;

// A line's characters that count: the first 255, and of them only as many
// as fit after the running buffer and its joining blank.
constexpr std::size_t LINE_ROOM = ShortString::CAPACITY - 1;

using normal_form::BLANK, normal_form::DROPPED, normal_form::FULL_STOP, normal_form::KEPT,
    normal_form::STAYS, normal_form::WORD_CHARACTER;

// A byte that stops the reading of a line's characters: a line end or a
// Ctrl-Z ends the line, a NUL ends its text and the rest is skipped.
constexpr std::uint8_t STOPS_READING = 4;

// The class of each byte as it comes from the file.
constexpr std::array<std::uint8_t, 256> BYTE_CLASS = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) classes[c] = normal_form::CLASS[std::uint8_t(KEPT[c])];
  for (char c : {'\0', '\r', '\n', '\x1A'}) classes[std::uint8_t(c)] = STOPS_READING;
  return classes;
}();

// For the class before and the character's own, at 4 * before + own:
// whether the character stays (as the normaliser's table has it), and
// whether it is a blank or full stop that stays, where a word ends.
constexpr std::array<std::uint8_t, 16> STAYS_AFTER = [] {
  std::array<std::uint8_t, 16> stays{};
  for (int before = 0; before < 3; ++before) {
    for (int own = 0; own < 4; ++own) stays[4 * before + own] = STAYS[before][own];
  }
  return stays;
}();
constexpr std::array<std::uint8_t, 16> SEPARATES_AFTER = [] {
  std::array<std::uint8_t, 16> separates = STAYS_AFTER;
  for (int before = 0; before < 3; ++before) separates[4 * before + WORD_CHARACTER] = 0;
  return separates;
}();

bool isTrimmed(char c) {
  return c == ' ' || c == '.';
}

}  // namespace

bool TextImport::take(std::span<const char> bytes) {
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  while (at < end && !ended_) {
    if (afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      // A line feed right after a carriage return belongs to it.
      if (*at == '\n') {
        ++at;
        continue;
      }
    }
    at = readLine(at, end);
  }
  return !ended_;
}

const char* TextImport::readLine(const char* at, const char* end) {
  const char* start = at;
  if (!lineCut_) {
    const char* last = at + std::min(std::size_t(end - at), lineRoom_ - lineTaken_);
    if (atFront_) at = skipToWord(at, last);
    // The text's characters, each normalised onto the buffer as it comes:
    // every one is written, and only the ones that stay move on. The class
    // of the last one kept is all that is carried from one to the next.
    std::size_t size = size_, separators = separatorCount_;
    unsigned before = 4u * before_;
    char* out = running_.data();
    std::uint8_t* marks = separators_.data();
    for (const char* stop = atFront_ ? at : last; at < stop; ++at) {
      const std::uint8_t c = std::uint8_t(*at);
      const unsigned own = BYTE_CLASS[c];
      if (own == STOPS_READING) break;
      // The class before is kept times four, as the rules' row.
      const unsigned rule = before | own;
      out[size] = KEPT[c];
      marks[separators] = std::uint8_t(size);
      separators += SEPARATES_AFTER[rule];
      size += STAYS_AFTER[rule];
      before = own == DROPPED ? before : 4 * own;
    }
    size_ = size;
    separatorCount_ = separators;
    before_ = std::uint8_t(before / 4);
    lineTaken_ += std::size_t(at - start);
    // Past the characters that count, or at a NUL, the line is skipped to
    // its end.
    lineCut_ = lineTaken_ == lineRoom_ || (at < end && *at == '\0');
  }
  if (lineCut_) at = scan::findLineEnd(at, end);
  lineHasBytes_ = lineHasBytes_ || at > start;
  if (at == end) return at;
  if (*at == '\x1A') {
    // The text ends here; the line with it, at finish().
    ended_ = true;
    return at;
  }
  afterCarriageReturn_ = *at == CARRIAGE_RETURN;
  endLine();
  return at + 1;
}

const char* TextImport::skipToWord(const char* at, const char* last) {
  for (; at < last; ++at) {
    const std::uint8_t own = BYTE_CLASS[std::uint8_t(*at)];
    if (own == STOPS_READING) return at;
    if (own == WORD_CHARACTER) {
      // This line alone has words: a buffer one short of full is dropped,
      // and the line goes on into the empty one.
      if (size_ != 0) dropRunningBuffer();
      atFront_ = false;
      // After a full stop, as after the front trim, a word character stays.
      before_ = FULL_STOP;
      return at;
    }
  }
  return at;
}

void TextImport::startLine() {
  lineTaken_ = 0;
  lineHasBytes_ = false;
  lineCut_ = false;
  // One short of full, the buffer can take nothing more: each line adds a
  // blank that is trimmed again, and the rest of the text would be lost.
  // It is dropped as a full one is once a line with words comes, and
  // collecting starts with that line.
  atFront_ = size_ == 0 || size_ >= ShortString::CAPACITY - 1;
  lineRoom_ = LINE_ROOM;
  if (atFront_) return;
  // The buffer ends in a word character; the line joins it after a blank,
  // which the end trim takes away again if nothing follows.
  running_[size_] = ' ';
  separators_[separatorCount_++] = std::uint8_t(size_);
  ++size_;
  lineRoom_ = ShortString::CAPACITY - size_;
  before_ = BLANK;
}

void TextImport::dropRunningBuffer() {
  size_ = 0;
  separatorCount_ = 0;
  if (tally_ != nullptr) ++tally_->buffersDropped;
}

void TextImport::learnSentence(std::size_t from, std::size_t to, std::size_t separator) {
  // The sentence's words, split at its blanks as learnSentence splits a
  // text: an empty piece before a blank is skipped, a blank at the end ends
  // the words, and otherwise the last piece is taken whole, empty or not.
  std::size_t count = 0;
  auto add = [&](std::size_t length) {
    // Looked up as it would be stored: a WordText holds 50 characters.
    const std::size_t kept = std::min<std::size_t>(length, MAX_WORD_LENGTH);
    const char* text = running_.data() + from;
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
  learnWords(dictionary_, {words_.data(), count}, tally_);
}

void TextImport::endLine() {
  if (tally_ != nullptr) ++tally_->linesRead;
  // A buffer one short of full that met no word stays as it was.
  if (!(atFront_ && size_ != 0)) {
    // The end trim: what follows the last word character goes, and the
    // marks of the blanks and full stops in it.
    while (size_ > 0 && isTrimmed(running_[size_ - 1])) --size_;
    while (separatorCount_ > 0 && separators_[separatorCount_ - 1] >= size_) --separatorCount_;
    // Every piece before a full stop is a sentence; the buffer held none.
    std::size_t from = 0, kept = 0;
    for (std::size_t i = 0; i < separatorCount_; ++i) {
      const std::size_t at = separators_[i];
      if (running_[at] != '.') continue;
      learnSentence(from, at, kept);
      from = at + 1;
      kept = i + 1;
    }
    if (from > 0) {
      // What follows the last full stop waits for the next line.
      std::memmove(running_.data(), running_.data() + from, size_ - from);
      size_ -= from;
      for (std::size_t i = kept; i < separatorCount_; ++i) {
        separators_[i - kept] = std::uint8_t(separators_[i] - from);
      }
      separatorCount_ -= kept;
    } else if (size_ == ShortString::CAPACITY) {
      dropRunningBuffer();
    }
  }
  startLine();
}

void TextImport::finish() {
  if (lineHasBytes_) endLine();
  if (size_ > 0) {
    // What is left holds no full stop: it is learned as one sentence.
    learnSentence(0, size_, 0);
  }
  size_ = 0;
  separatorCount_ = 0;
  startLine();
}

ImportOutcome importOpenedText(ReadableFile& file, Dictionary& dictionary,
                               const ProgressReport& progress, LearningTally* tally) {
  TextImport import(dictionary, tally);
  // Left unset: every byte is written before it is read (the web page's
  // library has no make_unique_for_overwrite).
  std::unique_ptr<char[]> chunk(new char[CHUNK_SIZE]);
  std::optional<std::uint64_t> total = progress ? file.size() : std::nullopt;
  std::uint64_t done = 0;
  for (;;) {
    std::ptrdiff_t got = file.read({chunk.get(), CHUNK_SIZE});
    if (got < 0) return {ImportEnd::ReadFailed, systemReason()};
    if (got == 0) break;
    done += std::uint64_t(got);
    if (!import.take({chunk.get(), std::size_t(got)})) break;
    if (progress && !progress(done, total)) {
      // What was read is learned, the text waiting in the buffer too.
      import.finish();
      return {ImportEnd::Stopped, REASON_STOPPED};
    }
  }
  import.finish();
  return {ImportEnd::Imported};
}

}  // namespace qwell
