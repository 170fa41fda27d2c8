// SPDX-License-Identifier: MIT
// The fast searches find what the plain loops find, at every length and
// position near their block edges and on random bytes. Each text sits in a
// heap block of its own size, so a read past it shows under the sanitizers.

#include "engine/scan/byte_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scan/byte_scan_plain.h"
#include "engine/scan/byte_scan_widths.h"

namespace qwell::scan {
namespace {

// A copy of `text` in a heap block exactly its size.
class ExactBytes {
 public:
  explicit ExactBytes(std::string_view text)
      : bytes_(new char[text.size() == 0 ? 1 : text.size()]), size_(text.size()) {
    std::memcpy(bytes_.get(), text.data(), text.size());
  }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

// A random text of `length` bytes drawn from `alphabet`.
std::string randomText(std::mt19937& random, std::size_t length, std::string_view alphabet) {
  std::string text(length, ' ');
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

// Texts of every length up to 70 with the sought byte at none, one or two
// places: the block edges are at 16, 32, 48 and 64.
std::vector<std::string> textsAroundEdges(char sought) {
  std::vector<std::string> texts;
  for (std::size_t length = 0; length <= 70; ++length) {
    std::string text(length, 'x');
    texts.push_back(text);
    for (std::size_t at = 0; at < length; ++at) {
      std::string one = text;
      one[at] = sought;
      texts.push_back(one);
      if (at + 17 < length) {
        one[at + 17] = sought;
        texts.push_back(one);
      }
    }
  }
  return texts;
}

TEST(FindWordEnd, FindsWhatThePlainLoopFindsFromEveryStart) {
  std::vector<std::string> texts = textsAroundEdges(' ');
  for (std::string& text : textsAroundEdges('\0')) texts.push_back(std::move(text));
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    texts.push_back(randomText(random, random() % 90, std::string("ab  c\0", 6)));
  }
  for (const std::string& text : texts) {
    ExactBytes exact(text);
    for (std::size_t from = 0; from <= text.size(); ++from) {
      ASSERT_EQ(findWordEnd(exact.view(), from), plain::findWordEnd(text, from))
          << '"' << text << "\" from " << from;
    }
  }
}

TEST(FindLineEnd, FindsTheFirstReturnFeedOrCtrlZAsThePlainLoopDoes) {
  std::vector<std::string> texts;
  for (char end : {'\r', '\n', '\x1A'}) {
    for (std::string& text : textsAroundEdges(end)) texts.push_back(std::move(text));
  }
  std::mt19937 random(12);
  for (int i = 0; i < 2000; ++i) {
    texts.push_back(randomText(random, random() % 90, std::string("abcdefgh\r\n\x1A\x0B\x8D", 13)));
  }
  for (const std::string& text : texts) {
    ExactBytes exact(text);
    const char* begin = exact.view().data();
    const char* end = begin + text.size();
    for (const char* at = begin; at <= end; ++at) {
      ASSERT_EQ(findLineEnd(at, end) - begin, plain::findLineEnd(at, end) - begin)
          << testing::PrintToString(text) << " from " << (at - begin);
    }
  }
}

// A link table in a heap block of its own size, its bytes drawn from
// 0..spread: few distinct values make pairs match at offsets that are not a
// link's start as well as at links.
class RandomLinkTable {
 public:
  RandomLinkTable(std::mt19937& random, int spread) : bytes_(new std::uint8_t[LINK_TABLE_BYTES]) {
    std::uniform_int_distribution<int> pick(0, spread);
    for (std::size_t i = 0; i < LINK_TABLE_BYTES; ++i) bytes_[i] = std::uint8_t(pick(random));
  }
  std::span<std::uint8_t, LINK_TABLE_BYTES> span() {
    return std::span<std::uint8_t, LINK_TABLE_BYTES>(bytes_.get(), LINK_TABLE_BYTES);
  }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
};

// Every search the processor can run against the plain loop.
void expectSameLink(LinkBytes table, int count, unsigned successor) {
  int want = plain::findLinkTo(table, count, successor);
  ASSERT_EQ(findLinkTo(table, count, successor), want) << count << " links, " << successor;
  ASSERT_EQ(findLinkTo16(table, count, successor), want) << count << " links, " << successor;
  if (HAS_32_BYTE_VECTORS && count >= 10) {
    ASSERT_EQ(findLinkTo32(table, count, successor), want) << count << " links, " << successor;
  }
}

TEST(FindLinkTo, FindsEveryLinkOfTablesOfEveryCount) {
  std::mt19937 random(13);
  for (int count = 0; count <= 200; ++count) {
    RandomLinkTable links(random, 255);
    auto table = links.span();
    for (int j = 1; j <= count; ++j) {
      unsigned successor = 0x4000u + unsigned(j);
      table[3 * j] = std::uint8_t(successor >> 8);
      table[3 * j + 1] = std::uint8_t(successor);
    }
    expectSameLink(table, count, 0x3FFF);  // none
    for (int j = 1; j <= count; ++j) expectSameLink(table, count, 0x4000u + unsigned(j));
    // Past the last link counts for nothing.
    expectSameLink(table, count, 0x4000u + unsigned(count) + 1);
  }
}

TEST(FindLinkTo, MatchesOnlyAtLinkStartsAndTakesTheFirstOfTwo) {
  std::mt19937 random(14);
  for (int round = 0; round < 3000; ++round) {
    int count = int(random() % 201);
    RandomLinkTable links(random, round % 2 ? 2 : 5);
    for (unsigned successor : {0x0000u, 0x0001u, 0x0100u, 0x0101u, 0x0201u, 0x0502u}) {
      expectSameLink(links.span(), count, successor);
    }
  }
}

// Tables of every count with counts large and small, and every draw from 0
// to past the total: the same link as the plain loop, block edges and all.
TEST(FindDrawnLink, PicksWhatThePlainLoopPicksForEveryDraw) {
  std::mt19937 random(17);
  for (int count = 0; count <= 200; ++count) {
    RandomLinkTable links(random, count % 3 == 0 ? 255 : 3);
    auto table = links.span();
    unsigned total = 0;
    for (int j = 1; j <= count; ++j) total += table[3 * j + 2];
    for (unsigned draw = 0; draw <= total + 2; ++draw) {
      ASSERT_EQ(findDrawnLink(table, count, draw), plain::findDrawnLink(table, count, draw))
          << count << " links, draw " << draw;
    }
  }
}

TEST(LowerPlainBlock, LowersTheBlocksThePlainLoopLowersAndWritesNothingElse) {
  std::mt19937 random(15);
  for (int round = 0; round < 50000; ++round) {
    // Mostly letters, so that plain blocks are common.
    std::string_view alphabet = round % 3 == 0   ? "abcXYZ "
                                : round % 3 == 1 ? "abcdefghijklmnopqrsTUVWXYZ "
                                                 : "abcdefghijklmnopqrstuvwxyzABC  .-'@[`{\x80";
    std::string text = randomText(random, PLAIN_BLOCK_SIZE, alphabet);
    bool blankMayLead = round % 2 == 0;
    ExactBytes exact(text);
    std::string fast(PLAIN_BLOCK_SIZE, '#'), slow(PLAIN_BLOCK_SIZE, '#');
    PlainBlock got = lowerPlainBlock(exact.view().data(), blankMayLead, fast.data());
    PlainBlock want = plain::lowerPlainBlock(text.data(), blankMayLead, slow.data());
    ASSERT_EQ(got, want) << '"' << text << '"' << blankMayLead;
    ASSERT_EQ(fast, slow) << '"' << text << '"';
  }
}

TEST(LowerPlainBlock, TakesLettersAndSingleBlanksOnly) {
  struct Case {
    std::string text;
    bool blankMayLead;
    PlainBlock found;
  };
  const Case cases[] = {
      {"AbcdefghijklmnoZ", false, PlainBlock::ENDS_IN_WORD},
      {"Abc defghi jklm ", false, PlainBlock::ENDS_IN_BLANK},
      {" bcdefghijklmnop", false, PlainBlock::NOT_PLAIN},  // a blank first where none may lead
      {" bcdefghijklmnop", true, PlainBlock::ENDS_IN_WORD},
      {"abcdefg  jklmnop", true, PlainBlock::NOT_PLAIN},  // a blank after a blank
      {"abcdefg.ijklmnop", true, PlainBlock::NOT_PLAIN},
      {"abcdefg@[`{ijkl'", true, PlainBlock::NOT_PLAIN},  // just outside the letters
  };
  for (const Case& c : cases) {
    std::string out(PLAIN_BLOCK_SIZE, '#');
    EXPECT_EQ(lowerPlainBlock(c.text.data(), c.blankMayLead, out.data()), c.found) << c.text;
    std::string lowered = c.text.substr(0, PLAIN_BLOCK_SIZE);
    for (char& ch : lowered) ch = char(std::tolower(std::uint8_t(ch)));
    EXPECT_EQ(out, c.found == PlainBlock::NOT_PLAIN ? std::string(PLAIN_BLOCK_SIZE, '#') : lowered)
        << c.text;
  }
}

// Every byte of a short text at its place, and nothing read outside it.
TEST(LoadUpToEight, IsThePlainLoadAtEveryLength) {
  std::mt19937 random(16);
  for (std::size_t length = 0; length <= 8; ++length) {
    for (int round = 0; round < 40; ++round) {
      std::string text = randomText(random, length, "abcdefghijklmnopqrstuvwxyz'-.\xFF");
      ExactBytes exact(text);
      ASSERT_EQ(loadUpToEight(exact.view().data(), length),
                plain::loadUpToEight(text.data(), length))
          << text;
    }
  }
  EXPECT_EQ(loadUpToEight("abc", 3), 0x636261u);
  EXPECT_EQ(loadUpToEight("abcde", 5), 0x6564636261u);
}

// A stored word's slot of 51 bytes with its first NUL at every place, or
// none, and NULs after the first too.
TEST(StoredWordLength, StopsAtTheFirstNulAsThePlainLoopDoes) {
  std::vector<std::string> slots = {std::string(WORD_SLOT_BYTES, 'w')};
  for (std::size_t at = 0; at < WORD_SLOT_BYTES; ++at) {
    std::string one(WORD_SLOT_BYTES, 'w');
    one[at] = '\0';
    slots.push_back(one);
    if (at + 9 < WORD_SLOT_BYTES) one[at + 9] = '\0';
    slots.push_back(one);
  }
  for (const std::string& slot : slots) {
    ExactBytes exact(slot);
    ASSERT_EQ(storedWordLength(exact.view().data()), plain::storedWordLength(slot.data()))
        << slot.find('\0');
  }
  EXPECT_EQ(storedWordLength(std::string(WORD_SLOT_BYTES, 'w').data()), 50u);
  EXPECT_EQ(storedWordLength(("cat" + std::string(48, '\0')).data()), 3u);
}

TEST(SameBytes, AgreesWithMemcmpForADifferenceAtEveryPlace) {
  for (std::size_t length = 0; length <= 40; ++length) {
    std::string a(length, 'w');
    ExactBytes left(a);
    ASSERT_TRUE(sameBytes(left.view().data(), ExactBytes(a).view().data(), length));
    for (std::size_t at = 0; at < length; ++at) {
      std::string b = a;
      b[at] = 'W';
      ExactBytes right(b);
      ASSERT_FALSE(sameBytes(left.view().data(), right.view().data(), length)) << length << at;
    }
  }
}

}  // namespace
}  // namespace qwell::scan
