// SPDX-License-Identifier: MIT

#include "platform/glyph_fallback/glyph_fallback.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qwell::platform {
namespace {

// Checks both lookups of a character the terminal cannot show against tables of expected results,
// one table a test. Here single and double lines must give the same ASCII sign, accented letters
// their base letter, and characters with no look-alike '?'.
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
    // A mismatch does not end the loop, so one run reports every wrong row. The cast prints the
    // code point as a decimal number: 9472 means U+2500.
    EXPECT_EQ(asciiFallback(c.ch), c.fallback) << std::uint32_t(c.ch);
  }
}

TEST(AlternateCharacter, LinesCornersShadesAndArrows) {
  struct Case {
    char32_t ch;
    char letter;
  };
  // The '0' expected for U+2588 is a real letter of the set; the bare 0 in the last row means
  // there is none, as for the half block U+2580.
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

}  // namespace
}  // namespace qwell::platform
