// SPDX-License-Identifier: MIT

#include "platform/charset/cp1252.h"

#include <gtest/gtest.h>

namespace qwell::platform {
namespace {

// Checks the Windows-1252 mapping with chosen pairs in both directions, then over all 256 bytes,
// and tests the display rule both through displayGlyph and on single code points. The loops over
// every byte catch a wrong table entry that the chosen pairs miss only if it breaks the round trip
// or gives an unsafe character.
TEST(Cp1252, MapsBytesBothWays) {
  struct Case {
    std::uint8_t byte;
    char32_t ch;
  };
  for (Case c : {Case{'a', U'a'}, Case{0x80, U'\u20AC'}, Case{0x9F, U'\u0178'},
                 Case{0x93, U'\u201C'}, Case{0xE9, U'\u00E9'}, Case{0xFF, U'\u00FF'}}) {
    EXPECT_EQ(cp1252ToUnicode(c.byte), c.ch) << int(c.byte);
    EXPECT_EQ(unicodeToCp1252(c.ch), c.byte) << int(c.byte);
  }
}

TEST(Cp1252, EveryByteWithAGlyphRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    char32_t ch = cp1252ToUnicode(std::uint8_t(b));
    // Several bytes share U+FFFD, so it cannot lead back to one of them.
    if (ch == U'\uFFFD') continue;
    EXPECT_EQ(unicodeToCp1252(ch), std::uint8_t(b)) << b;
  }
}

TEST(Cp1252, CharactersOutsideTheSetAreRefused) {
  // U+0081 has the number of a byte without a character; a plain cast would wrongly accept it.
  for (char32_t ch : {U'\u0100', U'\u4E2D', U'\U0001F600', U'\uFFFD', U'\u0081'}) {
    EXPECT_FALSE(unicodeToCp1252(ch).has_value()) << std::uint32_t(ch);
  }
}

TEST(Cp1252, EveryByteIsShownAsSomethingSafe) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_TRUE(isSafeToShow(displayGlyph(std::uint8_t(b)))) << b;
  }
  EXPECT_EQ(displayGlyph(0x1B), U'\u241B');  // escape shows as a symbol, never raw
  EXPECT_EQ(displayGlyph(0x81), U'\uFFFD');
}

TEST(Cp1252, ControlsBidiControlsAndSurrogatesAreNotSafe) {
  for (char32_t ch : {U'\0', char32_t(0x1B), char32_t(0x7F), char32_t(0x9B), char32_t(0xD800),
                      char32_t(0x110000), char32_t(0x061C), char32_t(0x200E), char32_t(0x200F),
                      char32_t(0x202A), char32_t(0x202E), char32_t(0x2066), char32_t(0x2069)}) {
    EXPECT_FALSE(isSafeToShow(ch)) << std::uint32_t(ch);
  }
  // U+200D and U+2029 lie directly below refused values, so a range that starts one too early
  // fails here.
  for (char32_t ch : {U'\u2500', U'\u200D', U'\u2029', U'\u2070', U'\u00E9'}) {
    EXPECT_TRUE(isSafeToShow(ch)) << std::uint32_t(ch);
  }
}

}  // namespace
}  // namespace qwell::platform
