// SPDX-License-Identifier: MIT

#include "platform/glyph_fallback/glyph_fallback.h"

#include <string_view>

namespace qwell::platform {

namespace {

// Latin-1 letters from U+00C0 without their accents.
constexpr std::string_view LATIN1_LETTERS =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs"
    "aaaaaaaceeeeiiiidnooooo/ouuuuyty";

// Box drawing U+2500..U+257F: which are plain horizontal or vertical lines.
bool isHorizontalLine(char32_t ch) {
  // Dashed, double and half-length lines count as plain, as do those that change weight midway.
  // Corners and joins give false.
  switch (ch) {
    case U'\u2500':
    case U'\u2501':
    case U'\u2504':
    case U'\u2505':
    case U'\u2508':
    case U'\u2509':
    case U'\u254C':
    case U'\u254D':
    case U'\u2550':
    case U'\u2574':
    case U'\u2576':
    case U'\u2578':
    case U'\u257A':
    case U'\u257C':
    case U'\u257E':
      return true;
    default:
      return false;
  }
}

// Shares no character with isHorizontalLine, so callers may ask the two in either order.
bool isVerticalLine(char32_t ch) {
  switch (ch) {
    case U'\u2502':
    case U'\u2503':
    case U'\u2506':
    case U'\u2507':
    case U'\u250A':
    case U'\u250B':
    case U'\u254E':
    case U'\u254F':
    case U'\u2551':
    case U'\u2575':
    case U'\u2577':
    case U'\u2579':
    case U'\u257B':
    case U'\u257D':
    case U'\u257F':
      return true;
    default:
      return false;
  }
}

// The corners and joins of U+250C..U+254B and U+2552..U+2570 by what they
// join, in the alternate character set's letters.
char alternateJoin(char32_t ch) {
  // Both ends are inclusive; a single character has `first` equal to `last`.
  struct Range {
    char32_t first;
    char32_t last;
    char letter;
  };
  // Light, heavy, double and rounded forms of a join share one letter, so weight is lost but the
  // shape stays: U+250C, U+2554 and U+256D all give 'l'.
  static constexpr Range JOINS[] = {
      {0x250C, 0x250F, 'l'}, {0x2510, 0x2513, 'k'}, {0x2514, 0x2517, 'm'}, {0x2518, 0x251B, 'j'},
      {0x251C, 0x2523, 't'}, {0x2524, 0x252B, 'u'}, {0x252C, 0x2533, 'w'}, {0x2534, 0x253B, 'v'},
      {0x253C, 0x254B, 'n'}, {0x2552, 0x2554, 'l'}, {0x2555, 0x2557, 'k'}, {0x2558, 0x255A, 'm'},
      {0x255B, 0x255D, 'j'}, {0x255E, 0x2560, 't'}, {0x2561, 0x2563, 'u'}, {0x2564, 0x2566, 'w'},
      {0x2567, 0x2569, 'v'}, {0x256A, 0x256C, 'n'}, {0x256D, 0x256D, 'l'}, {0x256E, 0x256E, 'k'},
      {0x256F, 0x256F, 'j'}, {0x2570, 0x2570, 'm'},
  };
  for (const Range& range : JOINS)
    if (ch >= range.first && ch <= range.last) return range.letter;
  // Reached for the diagonals U+2571..U+2573 too, which have no letter here.
  return 0;
}

}  // namespace

char alternateCharacter(char32_t ch) {
  if (isHorizontalLine(ch)) return 'q';
  if (isVerticalLine(ch)) return 'x';
  // Zero is free to mean "no join" because every entry of the table holds a printable letter.
  if (char join = alternateJoin(ch)) return join;
  switch (ch) {
    case U'\u2591':
    case U'\u2592':
      return 'a';  // checker board
    case U'\u2593':
      return 'h';  // board of squares
    case U'\u2588':
    case U'\u25A0':
      return '0';  // solid block
    case U'\u2191':
    case U'\u25B2':
    case U'\u25B4':
      return '-';
    case U'\u2193':
    case U'\u25BC':
    case U'\u25BE':
      return '.';
    case U'\u2190':
    case U'\u25C0':
    case U'\u25C4':
      return ',';
    case U'\u2192':
    case U'\u25B6':
    case U'\u25BA':
      return '+';
    default:
      return 0;
  }
}

// Gives one printable ASCII character for any input, so text keeps its number of characters. The
// ranges are tested first and the switch handles single characters outside them.
char32_t asciiFallback(char32_t ch) {
  // Control characters and U+007F are not passed through; they end up as '?'.
  if (ch >= 0x20 && ch < 0x7F) return ch;
  // The table has 64 entries, one for each of U+00C0..U+00FF, so the index stays in bounds. U+00E9
  // gives index 41, an 'e'.
  if (ch >= 0xC0 && ch <= 0xFF) return char32_t(LATIN1_LETTERS[ch - 0xC0]);
  if (ch >= 0x2500 && ch <= 0x257F) {
    if (isHorizontalLine(ch)) return U'-';
    if (isVerticalLine(ch)) return U'|';
    // Everything in the block that is not a plain line lands here, the diagonals included.
    return U'+';
  }
  // All shades become the same '#', whereas alternateCharacter keeps U+2593 apart from the two
  // lighter ones.
  if (ch >= 0x2580 && ch <= 0x259F) return U'#';  // blocks and shades
  switch (ch) {
    case U'\u00A0':
      return U' ';
    case U'\u00AB':
    case U'\u2039':
      return U'<';
    case U'\u00BB':
    case U'\u203A':
      return U'>';
    case U'\u00AD':
    case U'\u2010':
    case U'\u2013':
    case U'\u2014':
      return U'-';
    case U'\u00B7':
    case U'\u2026':
      return U'.';
    case U'\u2018':
    case U'\u2019':
    case U'\u201A':
    case U'\u00B4':
      return U'\'';
    case U'\u201C':
    case U'\u201D':
    case U'\u201E':
      return U'"';
    case U'\u2022':
    case U'\u25CF':
      return U'*';
    case U'\u00D7':
      return U'x';
    case U'\u2191':
    case U'\u25B2':
    case U'\u25B4':
      return U'^';
    case U'\u2193':
    case U'\u25BC':
    case U'\u25BE':
      return U'v';
    case U'\u2190':
    case U'\u25C0':
    case U'\u25C4':
      return U'<';
    case U'\u2192':
    case U'\u25B6':
    case U'\u25BA':
      return U'>';
    case U'\u25A0':
    case U'\u25AA':
      return U'#';
    case U'\u25A1':
    case U'\u25CB':
      return U'o';
    case U'\u20AC':
      return U'E';
    case U'\u2195':  // the restore box
      return U'=';
    case U'\u2261':  // the lines of an icon
      return U'=';
    case U'\u221A':  // the check mark of a menu item
      return U'*';
    default:
      // Also the answer for letters beyond Latin-1, so a caller cannot tell a replaced character
      // from a real question mark by the result alone.
      return U'?';
  }
}

}  // namespace qwell::platform
