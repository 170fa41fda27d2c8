// SPDX-License-Identifier: MIT

#include "platform/charset/shown_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/charset/cp1252.h"

namespace qwell::platform {
namespace {

// Checks the exact bytes that program text and system text turn into, and how decodeUtf8 steps
// through a string. The two helpers start each call from an empty string and return what was
// appended, so a case compares whole results. Fixed cases cover chosen bytes and broken sequences;
// loops over the 256 byte values, and over places in a longer text, compare a whole text with its
// bytes shown one at a time.
std::string program(std::string_view text, bool utf8) {
  std::string shown;
  appendShownProgramText(shown, text, utf8);
  return shown;
}

std::string system(std::string_view text, bool utf8) {
  std::string shown;
  appendShownSystemText(shown, text, utf8);
  return shown;
}

TEST(ShownText, ProgramTextThroughUtf8IsWhatTheScreenShows) {
  struct Case {
    std::string_view bytes;
    std::string_view shown;
  };
  for (const Case& c : std::vector<Case>{
           {"caf\xE9", "caf\u00E9"},
           {"\x80\x9B", "\u20AC\u203A"},
           {"a\rb\nc", "a\u240Db\u240Ac"},
           {"\x1B[2J", "\u241B[2J"},
           {"\x7F\x81", "\u2421\uFFFD"},
       }) {
    EXPECT_EQ(program(c.bytes, true), c.shown) << c.bytes;
  }
}

// Each byte is shown as its own glyph, alone and among runs of others.
TEST(ShownText, ProgramTextThroughUtf8IsEachByteAsItsGlyph) {
  std::string every, expected;
  for (int b = 0; b < 256; ++b) {
    char32_t glyph = displayGlyph(std::uint8_t(b));
    std::string one;
    // The expected glyph comes from the same table and safety check that the shown text uses, so
    // this checks how bytes are put together, not the table itself.
    appendUtf8(one, isSafeToShow(glyph) ? glyph : U'\uFFFD');
    EXPECT_EQ(program(std::string(1, char(b)), true), one) << b;
    every.push_back(char(b));
    expected += one;
  }
  // Doubling the text puts 0xFF right before 0x00 and makes the printable bytes 0x20 to 0x7E a
  // long run in the middle, twice.
  EXPECT_EQ(program(every + every, true), expected + expected);
}

// Runs of printable ASCII go out as they are around a byte of each kind at
// every place of a long text, eight-byte blocks and their edges included.
TEST(ShownText, ProgramTextIsTheSameAtEveryPlaceOfARun) {
  // 41 characters: five blocks of eight and one byte over, so the byte-by-byte tail is reached
  // too.
  const std::string letters = "The quick brown fox jumps over ~ lazy dog";
  for (bool utf8 : {true, false}) {
    // The values sit on both sides of each limit: 0x1F and 0x20, 0x7E and 0x7F, then bytes with
    // the high bit set.
    for (int b : {0x00, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xA0, 0xE9, 0xFF}) {
      for (std::size_t at = 0; at < letters.size(); ++at) {
        std::string text = letters;
        text[at] = char(b);
        std::string expected =
            letters.substr(0, at) + program(std::string(1, char(b)), utf8) + letters.substr(at + 1);
        ASSERT_EQ(program(text, utf8), expected) << b << " at " << at << " utf8 " << utf8;
      }
    }
  }
}

TEST(ShownText, OutsideUtf8OnlyPrintableAsciiGoesOutAsItIs) {
  std::string every;
  for (int b = 0; b < 256; ++b) every.push_back(char(b));
  for (const std::string& shown : {program(every, false), system(every, false)}) {
    // One byte in gives one byte out here, so index b below is the place of byte b. The size must
    // hold before the loop may index.
    ASSERT_EQ(shown.size(), 256u);
    for (int b = 0; b < 256; ++b) {
      bool printable = b >= 0x20 && b < 0x7F;
      EXPECT_EQ(shown[std::size_t(b)], printable ? char(b) : '?') << b;
    }
  }
}

TEST(ShownText, SystemTextThroughUtf8KeepsCharactersAndHidesWhatIsUnsafe) {
  struct Case {
    std::string_view bytes;
    std::string_view shown;
  };
  // A broken sequence costs one byte, and decoding starts again at the next. So 0xE0 0x80 0xAF
  // gives three marks: the overlong lead, then two continuation bytes that start nothing.
  for (const Case& c : std::vector<Case>{
           {"talk.dic", "talk.dic"},
           {"caf\u00E9 \u4E2D \U0001F600", "caf\u00E9 \u4E2D \U0001F600"},
           {"a\nb\r\x1B", "a\u240Ab\u240D\u241B"},
           {"\xC2\x9B"
            "31m",
            "\uFFFD"
            "31m"},                                             // C1 CSI
           {"x\u202Ey\u2066z\u200F", "x\uFFFDy\uFFFDz\uFFFD"},  // bidi controls
           {"\xFF\xC3(", "\uFFFD\uFFFD("},                      // not UTF-8, a cut sequence
           {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},              // overlong "/"
           {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},              // a surrogate
           {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},    // past Unicode
           {"\xE2\x82", "\uFFFD\uFFFD"},                        // cut off at the end
       }) {
    EXPECT_EQ(system(c.bytes, true), c.shown) << c.bytes;
  }
}

TEST(ShownText, DecodesEachUtf8SequenceAndStepsOverBrokenOnes) {
  std::string_view text = "a\u00E9\u20AC\U0001F600\x80z";
  std::vector<std::optional<char32_t>> decoded;
  // Ends because decodeUtf8 moves i by at least one byte, even on a broken sequence.
  for (std::size_t i = 0; i < text.size();) decoded.push_back(decodeUtf8(text, i));
  EXPECT_EQ(decoded, (std::vector<std::optional<char32_t>>{U'a', U'\u00E9', U'\u20AC',
                                                           U'\U0001F600', std::nullopt, U'z'}));
}

}  // namespace
}  // namespace qwell::platform
