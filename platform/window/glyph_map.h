#pragma once
// Between the program's 8-bit Windows-1252 text and the Unicode of cells and
// typed keys.

#include <cstdint>
#include <optional>

namespace qwell::platform {

// What a cell shows for a byte of the program's text: never a control
// character; a byte without a glyph shows a visible substitute.
char32_t glyphForByte(std::uint8_t byte);

// The byte for a typed character, or nothing when Windows-1252 cannot hold it.
std::optional<std::uint8_t> byteForCharacter(char32_t ch);

}  // namespace qwell::platform
