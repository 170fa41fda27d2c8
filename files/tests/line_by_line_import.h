#pragma once
// SPDX-License-Identifier: MIT
// The import's rules as separate steps, a line at a time: each line found
// first, then normalised onto the running buffer, then searched for its
// full stops, and each sentence cut into words by learnSentence. What the
// one pass of TextImport must learn, byte for byte, whatever the text.

#include <span>
#include <string_view>

#include "engine/dictionary.h"
#include "engine/learner.h"
#include "engine/learning_tally.h"
#include "engine/normaliser.h"
#include "engine/scan/byte_scan.h"
#include "engine/short_string.h"

namespace qwell::testing {

class LineByLineImport {
 public:
  explicit LineByLineImport(Dictionary& dictionary, LearningTally* tally = nullptr)
      : dictionary_(dictionary), tally_(tally) {}

  inline bool take(std::span<const char> bytes);
  inline void finish();

 private:
  static constexpr char CARRIAGE_RETURN = '\r';
  static constexpr char LINE_FEED = '\n';
  static constexpr char END_OF_TEXT = '\x1A';

  inline void endLine(std::string_view line);
  inline void dropRunningBuffer();

  Dictionary& dictionary_;
  LearningTally* tally_;
  ShortString line_;
  ShortString running_;
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
};

inline bool LineByLineImport::take(std::span<const char> bytes) {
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

inline void LineByLineImport::dropRunningBuffer() {
  running_.clear();
  if (tally_ != nullptr) ++tally_->buffersDropped;
}

inline void LineByLineImport::endLine(std::string_view line) {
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

inline void LineByLineImport::finish() {
  if (!line_.empty()) endLine(line_);
  line_.clear();
  if (!running_.empty()) learnSentence(dictionary_, running_, tally_);
  running_.clear();
}

}  // namespace qwell::testing
