// SPDX-License-Identifier: MIT

#include "shell/cli/plain_text_codec.h"

#include "platform/charset/cp1252.h"
#include "platform/charset/shown_text.h"

namespace qwell {

std::optional<std::uint8_t> Utf8ToCp1252::take(std::uint8_t byte) {
  // ASCII is itself in both, and breaks off an unfinished sequence.
  if (byte < 0x80) {
    sequence_.clear();
    return byte;
  }
  bool continuation = (byte & 0xC0) == 0x80;
  // A lead byte breaks off an unfinished sequence, which is dropped; a
  // continuation byte without a lead gives nothing.
  if (!continuation) sequence_.clear();
  if (continuation && sequence_.empty()) return std::nullopt;
  sequence_.push_back(char(byte));
  if (sequence_.size() < platform::utf8SequenceLength(std::uint8_t(sequence_[0])))
    return std::nullopt;
  std::size_t at = 0;
  std::optional<char32_t> ch = platform::decodeUtf8(sequence_, at);
  sequence_.clear();
  return ch ? platform::unicodeToCp1252(*ch) : std::nullopt;
}

}  // namespace qwell
