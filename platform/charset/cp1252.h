#pragma once
// SPDX-License-Identifier: MIT
// The program's text is 8-bit Windows-1252. These map it to Unicode for the
// screen and typed Unicode keys back to it.

#include <cstdint>
#include <optional>

namespace qwell::platform {

// The Unicode character of a Windows-1252 byte; the five bytes that have
// none (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+FFFD.
char32_t cp1252ToUnicode(std::uint8_t byte);

// The Windows-1252 byte of a typed character, or nullopt when the character
// set cannot hold it.
std::optional<std::uint8_t> unicodeToCp1252(char32_t ch);

// What a byte of the program's text looks like on screen: its character, or
// a visible substitute for control characters and bytes without a glyph.
// Never a control character.
char32_t displayGlyph(std::uint8_t byte);

// False for C0 and C1 controls, DEL, the bidi controls (which turn the
// direction of the text after them), surrogates and values past Unicode:
// nothing of these may ever reach the terminal.
bool isSafeToShow(char32_t ch);

// Whether a typed character can be taken: the program stores Windows-1252
// only, and no control character.
bool canBeTyped(char32_t ch);

}  // namespace qwell::platform
