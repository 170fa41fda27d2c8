/*
 * Maps Windows-1252 bytes to the characters that show them, and characters back to bytes. Most
 * codes are the same in both; only 0x80 to 0x9F need the table, which the way back searches.
 */
#include "platform/window/glyph_map.h"

#include <array>

namespace qwell::platform {

namespace {

constexpr char32_t NO_GLYPH = U'\u00B7';  // a middle dot stands in for the rest

// 0x80 to 0x9F; 0 where Windows-1252 has no character.
constexpr std::array<char32_t, 32> HIGH_CONTROLS{
    U'\u20AC', 0,         U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0,         U'\u017D', 0,
    0,         U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0,         U'\u017E', U'\u0178'};

}  // namespace

char32_t glyphForByte(std::uint8_t byte) {
  // 0x7F is a control code, so it falls through to the dot.
  if (byte >= 0x20 && byte < 0x7F) return byte;
  if (byte >= 0xA0) return byte;
  if (byte >= 0x80) {
    char32_t ch = HIGH_CONTROLS[byte - 0x80];
    return ch ? ch : NO_GLYPH;
  }
  return NO_GLYPH;
}

std::optional<std::uint8_t> byteForCharacter(char32_t ch) {
  // Control codes below 0x20 come back as themselves, though they are shown as dots.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return std::uint8_t(ch);
  // U+20AC is found at index 0 and gives 0x80.
  for (std::size_t i = 0; i < HIGH_CONTROLS.size(); ++i)
    if (HIGH_CONTROLS[i] == ch && ch != 0) return std::uint8_t(0x80 + i);
  return std::nullopt;
}

}  // namespace qwell::platform
