// SPDX-License-Identifier: MIT

#include "platform/cell_painter/console_font.h"

#include <algorithm>

#include "platform/glyph_fallback/glyph_fallback.h"

namespace qwell::platform {

namespace {

// Finds a character's pixel rows by binary search, which needs the glyph table sorted by
// character. The search stops at the first entry not below the character, so equality is still
// checked.
const ConsoleGlyph* findGlyph(char32_t ch) {
  const ConsoleGlyph* end = CONSOLE_GLYPHS + CONSOLE_GLYPH_COUNT;
  const ConsoleGlyph* found = std::lower_bound(
      CONSOLE_GLYPHS, end, ch, [](const ConsoleGlyph& g, char32_t c) { return g.ch < c; });
  return found != end && found->ch == ch ? found : nullptr;
}

}  // namespace

bool hasConsoleGlyph(char32_t ch) {
  return findGlyph(ch) != nullptr;
}

const GlyphRows& consoleGlyph(char32_t ch) {
  static const GlyphRows BLANK{};
  if (const ConsoleGlyph* own = findGlyph(ch)) return own->rows;
  // Reached only when the font lacks the character itself; BLANK is static because a reference to
  // it is returned.
  if (const ConsoleGlyph* alike = findGlyph(asciiFallback(ch))) return alike->rows;
  if (const ConsoleGlyph* question = findGlyph(U'?')) return question->rows;
  return BLANK;
}

}  // namespace qwell::platform
