// SPDX-License-Identifier: MIT

#include "engine/dictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qwell {
namespace {

std::unique_ptr<Dictionary> makeDictionary() {
  return Dictionary::create();
}

// The lookup as a plain scan of words 1..wordCount, lowest first.
int scanForWord(const Dictionary& dictionary, std::string_view text) {
  for (int slot = 1; slot <= dictionary.wordCount(); ++slot) {
    if (dictionary.wordText(slot) == text) return slot;
  }
  return 0;
}

TEST(Dictionary, StartsEmptyWithTheBoundaryWord) {
  auto dictionary = makeDictionary();
  EXPECT_EQ(dictionary->wordCount(), 0);
  EXPECT_EQ(dictionary->wordText(0), ".");
  // Every byte, not just the fields: the undo history and the slot copies
  // move whole slots.
  const WordText boundary{'.'};
  for (int slot = 0; slot <= MAX_WORD_INDEX; ++slot) {
    ASSERT_EQ(dictionary->links(slot).bytes, LinkTable{}.bytes) << slot;
    ASSERT_EQ(dictionary->word(slot).bytes, (slot == 0 ? boundary : WordText{}).bytes) << slot;
  }
  EXPECT_EQ(dictionary->findWord("."), 0);  // the boundary word is never found
  EXPECT_EQ(sizeof(WordText), 51u);
  EXPECT_EQ(sizeof(LinkTable), 604u);
}

TEST(LinkTable, FieldsAreBigEndianAtTheirOffsets) {
  LinkTable table{};
  table.setTotal(51000);
  EXPECT_EQ(table.bytes[1], 199);
  EXPECT_EQ(table.bytes[2], 56);
  table.setTotal(256);
  EXPECT_EQ(table.bytes[1], 1);
  EXPECT_EQ(table.bytes[2], 0);
  EXPECT_EQ(table.total(), 256u);

  table.setSuccessor(1, 0x0102);
  table.setCount(1, 255);
  EXPECT_EQ(table.bytes[3], 0x01);
  EXPECT_EQ(table.bytes[4], 0x02);
  EXPECT_EQ(table.bytes[5], 255);
  EXPECT_EQ(table.successor(1), 0x0102u);
}

TEST(LinkTable, TwoHundredLinksUseOffsetsUpTo602AndNever603) {
  LinkTable table{};
  table.bytes[603] = 0xA5;
  for (int j = 1; j <= MAX_LINKS; ++j) {
    table.setSuccessor(j, 1500);
    table.setCount(j, 255);
  }
  table.setLinkCount(MAX_LINKS);
  table.setTotal(MAX_TOTAL);
  EXPECT_EQ(table.bytes[600], 1500 >> 8);
  EXPECT_EQ(table.bytes[601], 1500 & 0xFF);
  EXPECT_EQ(table.bytes[602], 255);
  EXPECT_EQ(table.bytes[603], 0xA5);
  EXPECT_EQ(table.usedSize(), 603u);
  EXPECT_EQ(table.successor(200), 1500u);
}

TEST(LinkTable, EmptyingClearsOnlyTheHeader) {
  LinkTable table{};
  table.setLinkCount(1);
  table.setTotal(7);
  table.setSuccessor(1, 9);
  table.setCount(1, 7);
  table.makeEmpty();
  EXPECT_TRUE(table.isEmpty());
  EXPECT_EQ(table.linkCount(), 0);
  EXPECT_EQ(table.total(), 0u);
  EXPECT_EQ(table.successor(1), 9u);  // bytes after the header keep what they held
  table.setTotal(1);
  EXPECT_FALSE(table.isEmpty());
}

// The first match within links 1..n, at every position and table size;
// stale links past n and the header never count.
TEST(LinkTable, FindLinkGivesTheFirstMatchWithinTheLinksInUse) {
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    LinkTable table{};
    for (auto& byte : table.bytes) byte = std::uint8_t(random() % 4);  // near-misses everywhere
    int n = int(random() % (MAX_LINKS + 1));
    table.setLinkCount(n);
    for (unsigned successor : {0u, 1u, 0x0101u, 0x0203u, 1500u, 0x0300u}) {
      int expected = 0;
      for (int j = n; j >= 1; --j) {
        if (table.successor(j) == successor) expected = j;
      }
      ASSERT_EQ(table.findLink(successor), expected) << "n " << n << " successor " << successor;
    }
  }
  LinkTable full{};
  for (int j = 1; j <= MAX_LINKS; ++j) full.setSuccessor(j, unsigned(j + 1000));
  full.setLinkCount(MAX_LINKS);
  for (int j = 1; j <= MAX_LINKS; ++j) ASSERT_EQ(full.findLink(unsigned(j + 1000)), j);
  full.setLinkCount(199);
  EXPECT_EQ(full.findLink(1200), 0);
}

// Tables of every size, with the one match at every place and a match just
// after the links in use, which must not count.
TEST(LinkTable, FindLinkSeesEveryPlaceOfTablesOfEverySize) {
  constexpr unsigned WANTED = 0x0105;
  LinkTable table{};
  for (int j = 1; j <= MAX_LINKS; ++j) {
    table.setSuccessor(j, 0x0500u + unsigned(j));
    table.setCount(j, 1);
  }
  for (int n = 1; n <= MAX_LINKS; ++n) {
    table.setLinkCount(n);
    if (n < MAX_LINKS) table.setSuccessor(n + 1, WANTED);
    ASSERT_EQ(table.findLink(WANTED), 0) << n;
    for (int at = 1; at <= n; ++at) {
      table.setSuccessor(at, WANTED);
      ASSERT_EQ(table.findLink(WANTED), at) << "n " << n << " at " << at;
      table.setSuccessor(at, 0x0500u + unsigned(at));
    }
    if (n < MAX_LINKS) table.setSuccessor(n + 1, 0x0500u + unsigned(n + 1));
  }
}

// The links are looked through many at a time: wherever the first match
// falls, a second one after it in the same or a later group never wins, and
// a successor whose bytes sit across two links (the count of one and the
// high byte of the next) is no match.
TEST(LinkTable, FindLinkGivesTheFirstOfTwoMatchesAtEveryPlace) {
  constexpr unsigned WANTED = 0x0105;
  for (int first = 1; first <= MAX_LINKS; ++first) {
    for (int second : {first + 1, first + 7, first + 23, MAX_LINKS}) {
      if (second <= first || second > MAX_LINKS) continue;
      LinkTable table{};
      for (int j = 1; j <= MAX_LINKS; ++j) {
        table.setSuccessor(j, 0x0500u + unsigned(j));  // high byte 5, as WANTED's low byte
        table.setCount(j, 1);                          // as WANTED's high byte
      }
      table.setLinkCount(MAX_LINKS);
      ASSERT_EQ(table.findLink(WANTED), 0);
      table.setSuccessor(first, WANTED);
      table.setSuccessor(second, WANTED);
      ASSERT_EQ(table.findLink(WANTED), first) << first << " and " << second;
      table.setLinkCount(first - 1);
      ASSERT_EQ(table.findLink(WANTED), 0) << first;
    }
  }
}

TEST(WordText, HoldsAtMostFiftyCharactersAndEndsAtNul) {
  WordText word{};
  word.bytes.fill('x');
  word.assign(std::string(60, 'a'));
  EXPECT_EQ(word.text(), std::string(50, 'a'));
  EXPECT_EQ(word.bytes[50], '\0');
  word.assign(std::string("ab\0cd", 5));
  EXPECT_EQ(word.text(), "ab");
  word.assign("");
  EXPECT_EQ(word.text(), "");
  word.bytes.fill('y');  // no terminator at all: still read as 50 characters
  EXPECT_EQ(word.text().size(), 50u);
}

TEST(Dictionary, AppendStopsAtTheLastSlot) {
  auto dictionary = makeDictionary();
  for (int i = 1; i <= MAX_WORD_INDEX; ++i) {
    ASSERT_EQ(dictionary->appendWord("w" + std::to_string(i)), i);
  }
  EXPECT_EQ(dictionary->appendWord("one more"), 0);
  EXPECT_EQ(dictionary->wordCount(), MAX_WORD_INDEX);
  EXPECT_EQ(dictionary->findWord("w1500"), 1500);
  EXPECT_EQ(dictionary->findWord("one more"), 0);
}

TEST(Dictionary, LookupComparesTheWholeText) {
  auto dictionary = makeDictionary();
  dictionary->appendWord("cat");
  dictionary->appendWord("");
  dictionary->appendWord(std::string(50, 'z'));
  EXPECT_EQ(dictionary->findWord("cat"), 1);
  EXPECT_EQ(dictionary->findWord("ca"), 0);
  EXPECT_EQ(dictionary->findWord("cats"), 0);
  EXPECT_EQ(dictionary->findWord(""), 2);
  EXPECT_EQ(dictionary->findWord(std::string(50, 'z')), 3);
  EXPECT_EQ(dictionary->findWord(std::string(51, 'z')), 0);  // never stored so
  // A NUL ends a stored text, so a text holding one is never found, not even
  // where the bytes after a shorter text's terminator happen to match.
  dictionary->setWordText(1, "acb");
  dictionary->setWordText(1, "a");
  EXPECT_EQ(dictionary->findWord("a"), 1);
  EXPECT_EQ(dictionary->findWord(std::string("a\0b", 3)), 0);
}

// Texts of every length from 0 to 50, each a prefix of the next: the lookup
// reads texts in pieces of different sizes by their length, so a changed
// byte, a NUL or one more byte must be seen at every place.
TEST(Dictionary, LookupSeesEveryByteOfTextsOfEveryLength) {
  auto dictionary = makeDictionary();
  std::string pattern;
  for (int i = 0; i < MAX_WORD_LENGTH; ++i) pattern += char(i % 5 == 4 ? 0xE9 : 'a' + i * 7 % 26);
  for (int length = 0; length <= MAX_WORD_LENGTH; ++length) {
    ASSERT_EQ(dictionary->appendWord(pattern.substr(0, std::size_t(length))), length + 1);
  }
  for (std::size_t length = 0; length <= pattern.size(); ++length) {
    std::string text = pattern.substr(0, length);
    EXPECT_EQ(dictionary->findWord(text), int(length) + 1) << length;
    if (length < pattern.size()) {
      EXPECT_EQ(dictionary->findWord(text + '!'), 0) << length;
    }
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = text;
      changed[at] = char(changed[at] ^ 0x20);
      EXPECT_EQ(dictionary->findWord(changed), 0) << length << " changed at " << at;
      changed[at] = '\0';
      EXPECT_EQ(dictionary->findWord(changed), 0) << length << " NUL at " << at;
    }
  }
}

// Every kind of change, mixed at random over a small set of texts so that
// repeats are common; after each, the lookup must agree with a plain scan.
TEST(Dictionary, LookupGivesTheLowestSlotAfterEveryChange) {
  auto dictionary = makeDictionary();
  const std::string texts[] = {"a", "b", "c", "", "dd", std::string(50, 'e')};
  std::mt19937 random(7);
  auto pickText = [&] { return texts[random() % std::size(texts)]; };
  for (int step = 0; step < 5000; ++step) {
    int count = dictionary->wordCount();
    int slot = count == 0 ? 1 : 1 + int(random() % unsigned(count));
    switch (random() % 8) {
      case 0:
      case 1:
        if (count < 40) dictionary->appendWord(pickText());
        break;
      case 2:
        dictionary->setWordText(slot, pickText());
        break;
      case 3:
        if (count > 1) dictionary->copySlot(1 + int(random() % unsigned(count)), slot);
        break;
      case 4:
        if (count > 0) {
          dictionary->clearSlot(count);
          dictionary->setWordCount(count - 1);
        }
        break;
      case 5:
        if (count > 0) {
          dictionary->setWordCount(count - 1);  // the slot's text stays, but is no word now
        }
        break;
      case 6:
        if (random() % 50 == 0) dictionary->reset();
        break;
      case 7:
        if (count < 40) dictionary->setWordCount(count + 1);
        break;
    }
    for (const std::string& text : texts) {
      ASSERT_EQ(dictionary->findWord(text), scanForWord(*dictionary, text))
          << "step " << step << " text \"" << text << "\"";
    }
  }
}

TEST(Dictionary, AppendingARepeatedTextKeepsTheLowerSlotFound) {
  auto dictionary = makeDictionary();
  dictionary->appendWord("x");
  dictionary->findWord("x");  // the index is fresh from here on
  EXPECT_EQ(dictionary->appendWord("x"), 2);
  EXPECT_EQ(dictionary->findWord("x"), 1);
  dictionary->setWordText(1, "y");
  EXPECT_EQ(dictionary->findWord("x"), 2);
  EXPECT_EQ(dictionary->findWord("y"), 1);
}

TEST(Dictionary, CopyAndResetMoveWholeSlots) {
  auto dictionary = makeDictionary();
  dictionary->appendWord("from");
  dictionary->links(1).setLinkCount(1);
  dictionary->links(1).setSuccessor(1, 0);
  dictionary->links(1).setCount(1, 3);
  dictionary->links(1).setTotal(3);
  dictionary->appendWord("to");
  dictionary->copySlot(1, 2);
  EXPECT_EQ(dictionary->wordText(2), "from");
  EXPECT_EQ(dictionary->links(2).bytes, dictionary->links(1).bytes);
  EXPECT_EQ(dictionary->findWord("from"), 1);
  EXPECT_EQ(dictionary->findWord("to"), 0);

  dictionary->reset();
  EXPECT_EQ(dictionary->wordCount(), 0);
  EXPECT_EQ(dictionary->wordText(0), ".");
  EXPECT_TRUE(dictionary->links(1).isEmpty());
  EXPECT_EQ(dictionary->wordText(1), "");
  EXPECT_EQ(dictionary->findWord("from"), 0);
}

// Reset clears the text's first byte and the table's header of every slot
// written since the allocation, by whichever way, and leaves the other bytes.
TEST(Dictionary, ResetClearsEverySlotEverWritten) {
  const std::vector<std::function<void(Dictionary&)>> writes = {
      [](Dictionary& d) { d.setWordText(1400, "far"); },
      [](Dictionary& d) { d.links(MAX_WORD_INDEX).setTotal(5); },
      [](Dictionary& d) { d.copySlot(0, 1300); },
      [](Dictionary& d) {
        WordText text{};
        text.assign("kept");
        LinkTable table{};
        table.bytes.fill(0xAB);
        d.restoreSlot(1200, text, table);
      },
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    auto dictionary = makeDictionary();
    writes[i](*dictionary);
    // Twice: what one reset leaves is cleared again by the next.
    for (int round = 0; round < 2; ++round) {
      dictionary->reset();
      for (int slot = 1; slot <= MAX_WORD_INDEX; ++slot) {
        ASSERT_TRUE(dictionary->wordText(slot).empty() && dictionary->links(slot).isEmpty())
            << "write " << i << " slot " << slot;
      }
      EXPECT_EQ(dictionary->wordText(0), ".");
    }
  }
  auto dictionary = makeDictionary();
  WordText text{};
  text.assign("gone");
  LinkTable table{};
  table.bytes.fill(0xAB);
  dictionary->restoreSlot(1200, text, table);
  dictionary->reset();
  EXPECT_EQ(std::string_view(dictionary->word(1200).bytes.data() + 1, 3), "one");
  EXPECT_EQ(dictionary->links(1200).bytes[3], 0xAB);
  EXPECT_EQ(dictionary->links(1200).bytes[603], 0xAB);
}

// A slot never written is empty already; one written is cleared.
TEST(Dictionary, ClearSlotMarksAFreshSlotAndEmptiesAWrittenOne) {
  auto dictionary = makeDictionary();
  dictionary->forgetTouched();
  dictionary->clearSlot(900);
  EXPECT_TRUE(dictionary->touched(900));
  EXPECT_TRUE(dictionary->links(900).isEmpty() && dictionary->wordText(900).empty());
  dictionary->setWordText(900, "x");
  dictionary->links(900).setTotal(2);
  dictionary->clearSlot(900);
  EXPECT_TRUE(dictionary->links(900).isEmpty() && dictionary->wordText(900).empty());
}

}  // namespace
}  // namespace qwell

namespace qwell {
namespace {

// Every way of writing a slot marks it touched, and only that slot: the
// undo history compares just the touched slots.
TEST(DictionaryTouched, EveryWriteMarksItsSlot) {
  struct Case {
    const char* what;
    std::function<void(Dictionary&)> write;
    int slot;
  };
  const std::vector<Case> cases = {
      {"links", [](Dictionary& d) { d.links(7).setLinkCount(0); }, 7},
      {"setWordText", [](Dictionary& d) { d.setWordText(3, "cat"); }, 3},
      {"appendWord", [](Dictionary& d) { d.appendWord("dog"); }, 1},
      {"copySlot", [](Dictionary& d) { d.copySlot(5, 4); }, 4},
      {"clearSlot", [](Dictionary& d) { d.clearSlot(9); }, 9},
      {"restoreSlot", [](Dictionary& d) { d.restoreSlot(11, WordText{}, LinkTable{}); }, 11},
  };
  // Each write also moves the count of changes on, which forgetting the
  // touched slots leaves as it is: what is made from the store (the
  // predecessor index) is made again after any of them.
  for (const Case& c : cases) {
    auto dictionary = Dictionary::create();
    dictionary->forgetTouched();
    std::uint64_t before = dictionary->changes();
    c.write(*dictionary);
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
      ASSERT_EQ(dictionary->touched(slot), slot == c.slot) << c.what << " slot " << slot;
    }
    EXPECT_NE(dictionary->changes(), before) << c.what;
    std::uint64_t after = dictionary->changes();
    dictionary->forgetTouched();
    EXPECT_EQ(dictionary->changes(), after) << c.what;
  }
  auto dictionary = Dictionary::create();
  dictionary->forgetTouched();
  std::uint64_t before = dictionary->changes();
  dictionary->reset();
  EXPECT_TRUE(dictionary->touched(0) && dictionary->touched(MAX_WORD_INDEX));
  EXPECT_NE(dictionary->changes(), before);
  before = dictionary->changes();
  dictionary->setWordCount(0);
  EXPECT_NE(dictionary->changes(), before);
}

}  // namespace
}  // namespace qwell
