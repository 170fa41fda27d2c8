#pragma once
// SPDX-License-Identifier: MIT
// The 8 by 16 font of the PC's text mode that desktop window cells are drawn
// with, compiled into the program from Debian's console fonts.

#include <array>
#include <cstddef>
#include <cstdint>

namespace qwell::platform {

// Sixteen rows from the top; bit 7 of a row is its leftmost pixel.
using GlyphRows = std::array<std::uint8_t, 16>;

struct ConsoleGlyph {
  char32_t ch;
  GlyphRows rows;
};

// Sorted by character (made at build time by psf_font_table).
extern const ConsoleGlyph CONSOLE_GLYPHS[];
extern const std::size_t CONSOLE_GLYPH_COUNT;

// Whether the font has a glyph of its own for `ch`.
bool hasConsoleGlyph(char32_t ch);

// The glyph of `ch`: its own, else that of its ASCII look-alike (the
// terminal's fallback), else that of '?'.
const GlyphRows& consoleGlyph(char32_t ch);

}  // namespace qwell::platform
