// SPDX-License-Identifier: MIT

#include "shell/cli/plain_text_codec.h"

#include "platform/charset/cp1252.h"

namespace qwell {

namespace {

void appendUtf8(std::string& output, char32_t ch) {
  if (ch < 0x80) {
    output.push_back(char(ch));
  } else if (ch < 0x800) {
    output.push_back(char(0xC0 | ch >> 6));
    output.push_back(char(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    output.push_back(char(0xE0 | ch >> 12));
    output.push_back(char(0x80 | (ch >> 6 & 0x3F)));
    output.push_back(char(0x80 | (ch & 0x3F)));
  } else {
    output.push_back(char(0xF0 | ch >> 18));
    output.push_back(char(0x80 | (ch >> 12 & 0x3F)));
    output.push_back(char(0x80 | (ch >> 6 & 0x3F)));
    output.push_back(char(0x80 | (ch & 0x3F)));
  }
}

}  // namespace

void appendShown(std::string& output, std::uint8_t byte, bool utf8) {
  if (utf8) {
    char32_t glyph = platform::displayGlyph(byte);
    appendUtf8(output, platform::isSafeToShow(glyph) ? glyph : U'\uFFFD');
    return;
  }
  char32_t ch = platform::cp1252ToUnicode(byte);
  bool shown = platform::isSafeToShow(ch) && ch != U'\uFFFD';
  output.push_back(shown ? char(byte) : '?');
}

std::optional<std::uint8_t> Utf8ToCp1252::take(std::uint8_t byte) {
  if (remaining_ > 0 && (byte & 0xC0) == 0x80) {
    code_ = code_ << 6 | (byte & 0x3F);
    if (--remaining_ > 0) return std::nullopt;
    bool valid = code_ >= smallest_ && code_ <= 0x10FFFF && !(code_ >= 0xD800 && code_ <= 0xDFFF);
    return valid ? platform::unicodeToCp1252(code_) : std::nullopt;
  }
  // A lead byte; one that breaks off an unfinished sequence drops it.
  remaining_ = 0;
  if (byte < 0x80) return byte;
  if ((byte & 0xE0) == 0xC0) {
    code_ = byte & 0x1F, smallest_ = 0x80, remaining_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    code_ = byte & 0x0F, smallest_ = 0x800, remaining_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    code_ = byte & 0x07, smallest_ = 0x10000, remaining_ = 3;
  }
  return std::nullopt;
}

}  // namespace qwell
