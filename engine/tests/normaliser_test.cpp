// SPDX-License-Identifier: MIT

#include "engine/normaliser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/tests/naive_normaliser.h"

namespace qwell {
namespace {

using testing::naiveNormalise;

struct Example {
  std::string input;
  std::string output;
};

// Each worked example, then the edge cases that need their own shape.
const Example EXAMPLES[] = {
    {"Hello,  World!  How are you?", "hello world how are you"},
    {"I'm 25. You're not.", "i'm .you're not"},
    {"Well... OK. Bye", "well.ok.bye"},
    {"The cat sat.  The dog ran.", "the cat sat.the dog ran"},
    {"a . . b", "a ..b"},
    {"a. .b", "a..b"},
    {"Don't-stop me now!!", "don't-stop me now"},
    {"a - b", "a - b"},
    {"123", ""},
    {".", ""},
    {"", ""},
    {" . .  ...   . ", ""},
    {"?!?!", ""},
    {"- ' -", "- ' -"},
    {"'tis -odd-", "'tis -odd-"},
    {"  lead and trail  ", "lead and trail"},
    {"x.\t y", "x.y"},  // the tab goes before the blank is closed up
    {"x .y", "x .y"},   // a blank before a full stop stays
    {"\xC4\xE9t\xE9 ABC\xFF", "t abc"},
    {std::string("keep\0lost", 9), "keep"},
    {std::string("\0abc", 4), ""},
};

TEST(Normaliser, WorkedExamplesAndEdgeCases) {
  for (const Example& example : EXAMPLES) {
    EXPECT_EQ(normaliseInput(example.input).view(), example.output) << "input: " << example.input;
    EXPECT_EQ(naiveNormalise(example.input), example.output)
        << "reference, input: " << example.input;
  }
}

TEST(Normaliser, LongerInputIsCutTo255First) {
  std::string raw(255, 'a');
  raw += "bcd";
  EXPECT_EQ(normaliseInput(raw).view(), std::string(255, 'a'));
  // Only the first 255 count, so a full stop at 256 is never seen.
  std::string stops(300, '.');
  stops[10] = 'x';
  stops[270] = 'y';
  EXPECT_EQ(normaliseInput(stops).view(), "x");
}

// Inputs drawn mostly from the characters the steps care about, so the
// pairs, runs and trims meet in every order.
TEST(Normaliser, AgreesWithTheStepByStepReference) {
  const std::string alphabet = "  ..ab.Z -'\0!9\xE9";
  std::mt19937 random(12345);
  for (int round = 0; round < 20000; ++round) {
    std::string raw(random() % 300, ' ');
    for (char& c : raw) c = alphabet[random() % alphabet.size()];
    ShortString normalised = normaliseInput(raw);
    ASSERT_EQ(normalised.view(), naiveNormalise(raw)) << "input: " << raw;
  }
}

// What follows the last full stop of a normalised text, as an import's
// running buffer keeps it between lines.
std::string restAfterLastStop(std::string_view normalised) {
  std::size_t stop = normalised.rfind('.');
  return std::string(stop == std::string_view::npos ? normalised : normalised.substr(stop + 1));
}

TEST(Normaliser, AppendingAgreesWithNormalisingTheWhole) {
  // A NUL in one round of four: it cuts the text short, so not in all.
  const std::string alphabet("  ..ab.Z -'!9\xE9\0", 15);
  std::mt19937 random(6789);
  for (int round = 0; round < 40000; ++round) {
    std::size_t letters = round % 4 == 0 ? alphabet.size() : alphabet.size() - 1;
    auto randomText = [&] {
      std::string made(random() % 300, ' ');
      for (char& c : made) c = alphabet[random() % letters];
      return made;
    };
    std::string raw = randomText();
    if (round % 2 == 1) std::erase(raw, '.');  // so that long rests come too
    ShortString text(restAfterLastStop(normaliseInput(raw).view()));
    std::string more = randomText();
    std::string joined = std::string(text.view()) + " " + more;

    appendNormalised(text, more);
    ASSERT_EQ(text.view(), naiveNormalise(joined)) << "joined: " << joined;
  }
}

TEST(Normaliser, AppendingAtTheEdges) {
  struct Case {
    std::string text, more, expected;
  };
  const Case CASES[] = {
      {"", " .Hello. World", "hello.world"},
      {"abc", "", "abc"},
      {"abc", " . . ", "abc"},
      {"abc", ". x", "abc .x"},
      {"abc", ".x", "abc .x"},
      {"abc", "  De f", "abc de f"},
      {"a b", std::string("c\0d"), "a b c"},
      {std::string(253, 'a'), "bcd", std::string(253, 'a') + " b"},
      {std::string(254, 'a'), "bcd", std::string(254, 'a')},
      {std::string(255, 'a'), "bcd", std::string(255, 'a')},
  };
  for (const Case& c : CASES) {
    ShortString text(c.text);
    appendNormalised(text, c.more);
    EXPECT_EQ(text.view(), c.expected) << "text: " << c.text << ", more: " << c.more;
    EXPECT_EQ(naiveNormalise(c.text + " " + c.more), c.expected) << "reference, text: " << c.text;
  }
}

// Text mostly of letters, capitals and single blanks, as most lines are,
// with now and then a character that the normaliser drops, closes up or
// trims: long plain stretches meet every other character at every place.
TEST(Normaliser, AgreesWithTheReferenceOnTextMostlyOfWords) {
  const std::string plain = "abcxyzAMZ ";
  const std::string other("  ..,!@[`{~-'9\x7F\x80\xC1\xDA\xE9\xFA\0", 22);
  std::mt19937 random(4321);
  auto randomText = [&](std::size_t oneIn) {
    std::string made(random() % 300, ' ');
    for (char& c : made) {
      c = random() % oneIn == 0 ? other[random() % other.size()] : plain[random() % plain.size()];
    }
    return made;
  };
  for (int round = 0; round < 40000; ++round) {
    std::size_t oneIn = 4 + random() % 60;
    std::string raw = randomText(oneIn);
    ShortString normalised = normaliseInput(raw);
    ASSERT_EQ(normalised.view(), naiveNormalise(raw)) << "input: " << raw;

    ShortString text(restAfterLastStop(normalised.view()));
    std::string more = randomText(oneIn);
    std::string joined = std::string(text.view()) + " " + more;
    appendNormalised(text, more);
    ASSERT_EQ(text.view(), naiveNormalise(joined)) << "joined: " << joined;
  }
}

TEST(Normaliser, ResultKeepsItsGuarantees) {
  ShortString out = normaliseInput(" .A  b. . c .. d- 'e. ");
  std::string_view text = out.view();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.front(), ' ');
  EXPECT_NE(text.back(), '.');
  EXPECT_EQ(text.find("  "), std::string_view::npos);
  EXPECT_EQ(text.find(". "), std::string_view::npos);
  EXPECT_EQ(text, "a b..c .d- 'e");
}

}  // namespace
}  // namespace qwell
