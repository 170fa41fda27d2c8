// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "platform/terminal/color_mapping.h"
#include "platform/terminal/glyph_fallback.h"

namespace qwell::platform {
namespace {

// Checks the lookups that fit characters and colours to what a terminal can show: an ASCII
// look-alike, a letter of the alternate character set, and a style for a given number of colours.
// Each test walks a table of inputs and expected results, and no row depends on another.
TEST(AsciiFallback, KeepsShapes) {
  struct Case {
    char32_t ch;
    char32_t fallback;
  };
  for (Case c :
       {Case{U'a', U'a'}, Case{U'\u2500', U'-'}, Case{U'\u2550', U'-'}, Case{U'\u2502', U'|'},
        Case{U'\u2551', U'|'}, Case{U'\u250c', U'+'}, Case{U'\u255d', U'+'}, Case{U'\u2592', U'#'},
        Case{U'\u25b2', U'^'}, Case{U'\u25bc', U'v'}, Case{U'\u00e9', U'e'}, Case{U'\u00c7', U'C'},
        Case{U'\u00df', U's'}, Case{U'\u201c', U'"'}, Case{U'\u2014', U'-'}, Case{U'\u4e2d', U'?'},
        Case{U'\U0001F600', U'?'}, Case{U'\u2195', U'='}, Case{U'\u2261', U'='}}) {
    // The cast prints the code point as a number, 9472 for U+2500.
    EXPECT_EQ(asciiFallback(c.ch), c.fallback) << std::uint32_t(c.ch);
  }
}

// Double lines share the letters of single ones: U+2550 and U+2500 are both "q". The digit '0' is
// the full block, while the value 0 means that the set has no such character.
TEST(AlternateCharacter, LinesCornersShadesAndArrows) {
  struct Case {
    char32_t ch;
    char letter;
  };
  for (Case c :
       {Case{U'\u2500', 'q'}, Case{U'\u2550', 'q'}, Case{U'\u2502', 'x'}, Case{U'\u2551', 'x'},
        Case{U'\u250c', 'l'}, Case{U'\u2554', 'l'}, Case{U'\u2510', 'k'}, Case{U'\u2557', 'k'},
        Case{U'\u2514', 'm'}, Case{U'\u255a', 'm'}, Case{U'\u2518', 'j'}, Case{U'\u255d', 'j'},
        Case{U'\u251c', 't'}, Case{U'\u2524', 'u'}, Case{U'\u252c', 'w'}, Case{U'\u2534', 'v'},
        Case{U'\u253c', 'n'}, Case{U'\u256c', 'n'}, Case{U'\u2591', 'a'}, Case{U'\u2588', '0'},
        Case{U'\u25b2', '-'}, Case{U'\u25bc', '.'}, Case{U'\u25c4', ','}, Case{U'\u25ba', '+'},
        Case{U'a', 0},        Case{U'\u00e9', 0},   Case{U'\u2580', 0},   Case{U'\u4e2d', 0}}) {
    EXPECT_EQ(alternateCharacter(c.ch), c.letter) << std::uint32_t(c.ch);
  }
}

// A colour of -1 is what the rows without colours expect for both fields.
TerminalStyle style(int fg, int bg, bool bold = false, bool reverse = false) {
  TerminalStyle s;
  s.fg = fg, s.bg = bg, s.bold = bold, s.reverse = reverse;
  return s;
}

TEST(TerminalStyle, SixteenEightAndNoColours) {
  struct Case {
    const char* name;
    Cell cell;
    int colors;
    TerminalStyle expected;
  };
  // Numbers are in the terminal's order, where blue is 4 and cyan 6. With 8 colours a bright
  // colour shares its number with the dim one, so white on light grey would be 7 on 7; black with
  // bold is expected instead. Dark grey on black would be 0 on 0 and becomes 7 with bold. Without
  // colours, only dark on light is reversed, and ATTR_REVERSE cancels that.
  const Case cases[] = {
      {"16: as given", {U'x', Color::Yellow, Color::Blue}, 16, style(11, 4)},
      {"8: bright is bold", {U'x', Color::White, Color::Blue}, 8, style(7, 4, true)},
      {"8: bright background loses brightness",
       {U'x', Color::Black, Color::LightCyan},
       8,
       style(0, 6)},
      {"8: dark grey on black stays readable",
       {U'x', Color::DarkGray, Color::Black},
       8,
       style(7, 0, true)},
      {"8: white on light grey stays readable",
       {U'x', Color::White, Color::LightGray},
       8,
       style(0, 7, true)},
      {"none: light on dark is normal", {U'x', Color::White, Color::Blue}, 0, style(-1, -1)},
      {"none: dark on light is reverse",
       {U'x', Color::Black, Color::LightGray},
       0,
       style(-1, -1, false, true)},
      {"none: reverse of dark on light is normal",
       {U'x', Color::Black, Color::Cyan, ATTR_REVERSE},
       0,
       style(-1, -1)},
      {"none: attributes stay",
       {U'x', Color::LightGray, Color::Black, ATTR_BOLD},
       0,
       style(-1, -1, true)},
  };
  for (const Case& c : cases) EXPECT_EQ(terminalStyle(c.cell, c.colors), c.expected) << c.name;
}

}  // namespace
}  // namespace qwell::platform
