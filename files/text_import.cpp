// SPDX-License-Identifier: MIT

#include "files/text_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/normal_form.h"
#include "engine/normalising_buffer.h"
#include "engine/scan/byte_scan.h"
#include "files/file_reason.h"
#include "files/recovery_signals.h"

namespace qwell {

namespace {

constexpr char CARRIAGE_RETURN = '\r';

// A line's characters that count: the first 255, and of them only as many
// as fit after the running buffer and its joining blank.
constexpr std::size_t LINE_ROOM = ShortString::CAPACITY - 1;

using normal_form::STOPS_READING;

// The class of each byte as it comes from the file.
constexpr std::array<std::uint8_t, 256> BYTE_CLASS = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 0; c < 256; ++c) classes[c] = normal_form::CLASS[std::uint8_t(normal_form::KEPT[c])];
  for (char c : {'\0', '\r', '\n', '\x1A'}) classes[std::uint8_t(c)] = STOPS_READING;
  return classes;
}();

}  // namespace

TextImport::TextImport(Dictionary& dictionary, LearningTally* tally, LinkCounting::Plan plan)
    : tally_(tally), counting_(dictionary, tally, plan), buffer_(dictionary, tally, &counting_) {
  startLine();
}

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
    // The text's characters, each normalised onto the buffer as it comes.
    if (!atFront_) at = buffer_.normalise<BYTE_CLASS>(at, last);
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
  const NormalisingBuffer::FrontTrim trim = buffer_.skipFrontTrim<BYTE_CLASS>(at, last);
  if (trim.atWord) {
    // This line alone has words: a buffer one short of full is dropped,
    // and the line goes on into the empty one.
    if (!buffer_.empty()) dropRunningBuffer();
    atFront_ = false;
  }
  return trim.at;
}

inline void TextImport::startLine() {
  lineTaken_ = 0;
  lineHasBytes_ = false;
  lineCut_ = false;
  // One short of full, the buffer can take nothing more: each line adds a
  // blank that is trimmed again, and the rest of the text would be lost.
  // It is dropped as a full one is once a line with words comes, and
  // collecting starts with that line.
  atFront_ = buffer_.empty() || buffer_.size() >= ShortString::CAPACITY - 1;
  lineRoom_ = LINE_ROOM;
  if (atFront_) return;
  // The buffer ends in a word character; the line joins it after a blank.
  buffer_.joinWithBlank();
  lineRoom_ = ShortString::CAPACITY - buffer_.size();
}

void TextImport::dropRunningBuffer() {
  buffer_.clear();
  if (tally_ != nullptr) ++tally_->buffersDropped;
}

void TextImport::endLine() {
  if (tally_ != nullptr) ++tally_->linesRead;
  // A buffer one short of full that met no word stays as it was.
  if (!(atFront_ && !buffer_.empty())) {
    buffer_.trimEnd();
    // Every piece before a full stop is a sentence, and what follows the
    // last waits for the next line; a full buffer without one is dropped.
    if (!buffer_.learnEndedSentences() && buffer_.size() == ShortString::CAPACITY) {
      dropRunningBuffer();
    }
  }
  startLine();
}

void TextImport::finish() {
  if (lineHasBytes_) endLine();
  // What is left holds no full stop: it is learned as one sentence.
  if (!buffer_.empty()) buffer_.learnAsOneSentence();
  buffer_.clear();
  startLine();
  settle();
}

ImportOutcome importOpenedText(ReadableFile& file, Dictionary& dictionary,
                               const ProgressReport& progress, LearningTally* tally) {
  TextImport import(dictionary, tally);
  // Left unset: every byte is written before it is read (the web page's
  // library has no make_unique_for_overwrite).
  std::unique_ptr<char[]> chunk(new char[IMPORT_PIECE_SIZE]);
  std::optional<std::uint64_t> total = progress ? file.size() : std::nullopt;
  std::uint64_t done = 0;
  for (;;) {
    std::ptrdiff_t got = file.read({chunk.get(), IMPORT_PIECE_SIZE});
    if (got < 0) return {ImportEnd::ReadFailed, systemReason()};
    if (got == 0) break;
    done += std::uint64_t(got);
    if (!import.take({chunk.get(), std::size_t(got)})) break;
    // Only then does the import wait for the link counting to catch up.
    if (recoverySignalWaiting()) {
      import.settle();
      recoverySteadyPoint();
    }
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
