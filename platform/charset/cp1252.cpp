// SPDX-License-Identifier: MIT

#include "platform/charset/cp1252.h"

#include <array>

namespace qwell::platform {

namespace {

// Converts between Windows-1252 bytes and Unicode with one table read in both directions, and
// decides which characters may be shown or typed. Bytes outside 0x80 to 0x9F keep their value as
// the code point.
constexpr char32_t NO_GLYPH = U'\uFFFD';

// Bytes 0x80 to 0x9F; the rest of 0xA0..0xFF equals Latin-1.
constexpr std::array<char32_t, 32> HIGH_CONTROLS = {
    U'\u20AC', NO_GLYPH,  U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', NO_GLYPH,  U'\u017D', NO_GLYPH,
    NO_GLYPH,  U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', NO_GLYPH,  U'\u017E', U'\u0178',
};

}  // namespace

char32_t cp1252ToUnicode(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return HIGH_CONTROLS[byte - 0x80];
  return char32_t(byte);
}

std::optional<std::uint8_t> unicodeToCp1252(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return std::uint8_t(ch);
  for (std::size_t i = 0; i < HIGH_CONTROLS.size(); ++i) {
    // The position gives the byte back: the euro sign at index 0 becomes 0x80. Without the second
    // test U+FFFD would match the first gap and return 0x81.
    if (HIGH_CONTROLS[i] == ch && ch != NO_GLYPH) return std::uint8_t(0x80 + i);
  }
  return std::nullopt;
}

char32_t displayGlyph(std::uint8_t byte) {
  // Control pictures show a control character as a small visible symbol.
  if (byte < 0x20) return U'\u2400' + byte;
  if (byte == 0x7F) return U'\u2421';
  return cp1252ToUnicode(byte);
}

bool isSafeToShow(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return false;
  // These three are invisible direction marks that lie outside the ranges tested next.
  if (ch == 0x061C || ch == 0x200E || ch == 0x200F) return false;
  if ((ch >= 0x202A && ch <= 0x202E) || (ch >= 0x2066 && ch <= 0x2069)) return false;
  if (ch >= 0xD800 && ch <= 0xDFFF) return false;
  return ch <= 0x10FFFF;
}

bool canBeTyped(char32_t ch) {
  // Both tests are needed: a tab converts to byte 9 but is not safe to show.
  return isSafeToShow(ch) && unicodeToCp1252(ch).has_value();
}

}  // namespace qwell::platform
