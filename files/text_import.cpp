// SPDX-License-Identifier: MIT

#include "files/text_import.h"

#include <cstdint>
#include <memory>

#include "engine/learner.h"
#include "engine/normaliser.h"
#include "engine/scan/byte_scan.h"
#include "files/file_reason.h"

namespace qwell {

namespace {

constexpr char CARRIAGE_RETURN = '\r';
constexpr char LINE_FEED = '\n';
constexpr char END_OF_TEXT = '\x1A';  // Ctrl-Z

constexpr std::size_t CHUNK_SIZE = 64 * 1024;

}  // namespace

bool TextImport::take(std::span<const char> bytes) {
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  while (at < end && !ended_) {
    if (afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      if (*at == LINE_FEED) {
        ++at;
        continue;
      }
    }
    const char* stop = scan::findLineEnd(at, end);
    std::string_view piece(at, std::size_t(stop - at));
    if (stop == end || *stop == END_OF_TEXT) {
      // Past 255 characters the line is skipped to its end.
      line_.append(piece);
      ended_ = stop != end;
      break;
    }
    afterCarriageReturn_ = *stop == CARRIAGE_RETURN;
    if (line_.empty()) {
      // A whole line in these bytes goes on without a copy.
      endLine(piece.substr(0, ShortString::CAPACITY));
    } else {
      line_.append(piece);
      endLine(line_);
      line_.clear();
    }
    at = stop + 1;
  }
  return !ended_;
}

void TextImport::dropRunningBuffer() {
  running_.clear();
  if (tally_ != nullptr) ++tally_->buffersDropped;
}

void TextImport::endLine(std::string_view line) {
  if (tally_ != nullptr) ++tally_->linesRead;
  if (running_.size() >= ShortString::CAPACITY - 1) {
    // One short of full, the buffer can take nothing more: each line adds a
    // blank that is trimmed again, and the rest of the text would be lost.
    // It is dropped as a full one is, and collecting starts with this line.
    ShortString lineAlone;
    appendNormalised(lineAlone, line);
    if (!lineAlone.empty()) dropRunningBuffer();
  }
  // The running buffer holds what followed the last full stop, which is
  // already normalised and holds none: only the new line needs the work.
  std::size_t checked = running_.size();
  appendNormalised(running_, line);
  std::string_view text = running_;
  std::size_t stop = text.find('.', checked);
  if (stop == std::string_view::npos) {
    if (text.size() == ShortString::CAPACITY) dropRunningBuffer();
    return;
  }
  do {
    learnSentence(dictionary_, text.substr(0, stop), tally_);
    text.remove_prefix(stop + 1);
    stop = text.find('.');
  } while (stop != std::string_view::npos);
  running_.removePrefix(running_.size() - text.size());
}

void TextImport::finish() {
  if (!line_.empty()) endLine(line_);
  line_.clear();
  if (!running_.empty()) learnSentence(dictionary_, running_, tally_);
  running_.clear();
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
