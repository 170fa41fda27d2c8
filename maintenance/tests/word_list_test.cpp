// SPDX-License-Identifier: MIT

#include "maintenance/word_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "maintenance/tests/table_builder.h"

namespace qwell {
namespace {

using ::testing::ElementsAre;
using testing::learned;

TEST(WordList, KeepsUnsignedByteOrderWithoutDuplicates) {
  WordList list;
  for (const char* text : {"banana", "apples", "\xE9t\xE9", "apple", "Zed", "apple", ""}) {
    list.insert(text);
  }
  EXPECT_FALSE(list.insert("banana"));
  // Upper case before lower case, a prefix before its extension, and a byte
  // above 127 after every ASCII letter.
  EXPECT_THAT(list.entries(), ElementsAre("", "Zed", "apple", "apples", "banana", "\xE9t\xE9"));
}

TEST(BuildWordList, ListsEachNonEmptyTextOnce) {
  auto dictionary = learned({"the cat sat", "", "the dog sat"});
  // A loaded file may hold a text twice.
  dictionary->setWordText(5, "cat");
  EXPECT_EQ(dictionary->wordCount(), 5);
  EXPECT_THAT(buildWordList(*dictionary).entries(), ElementsAre("cat", "sat", "the"));
}

TEST(BuildWordList, EmptyDictionaryGivesEmptyList) {
  EXPECT_TRUE(buildWordList(*Dictionary::create()).empty());
}

TEST(FindWordIndex, LowerCasesInPlaceAndFindsTheLowestSlot) {
  auto dictionary = learned({"hello world caf\xC9 x"});
  dictionary->setWordText(4, "hello");  // a second "hello", as a loaded file may have
  struct Case {
    std::string typed;
    std::string lowered;
    int index;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Hello", "hello", 1},
           {"WORLD", "world", 2},
           {"hello ", "hello ", 0},
           {" hello", " hello", 0},
           {".", ".", 0},  // the boundary word is never found
           {"", "", 0},
           {"CAF\xC9", "caf\xC9", 3},  // only A-Z change
       }) {
    std::string text = c.typed;
    EXPECT_EQ(findWordIndex(*dictionary, text), c.index) << c.typed;
    EXPECT_EQ(text, c.lowered);
  }
}

TEST(FindWordIndex, FindsTheEmptyTextOnlyWhenAWordHasIt) {
  auto dictionary = learned({"a", ""});
  std::string empty;
  EXPECT_EQ(findWordIndex(*dictionary, empty), 2);
  EXPECT_EQ(findWordIndex(*Dictionary::create(), empty), 0);
}

}  // namespace
}  // namespace qwell
