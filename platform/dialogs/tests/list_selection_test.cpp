// SPDX-License-Identifier: MIT

#include "platform/dialogs/list_selection.h"

#include <gtest/gtest.h>

namespace qwell::platform {
namespace {

// Exercises the selection and scrolling of a list without drawing it. This helper builds a list of
// n entries named item0, item1 and so on, with a view of `rows` rows; the tests then send keys,
// select or scroll, and compare the selected index, -1 for none, with the first visible entry.
ListSelection listOf(int n, int rows) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("item" + std::to_string(i));
  ListSelection list;
  list.setItems(items);
  list.setVisibleRows(rows);
  return list;
}

KeyEvent key(Key k) {
  return KeyEvent{k, 0};
}
KeyEvent letter(char32_t c) {
  return KeyEvent{Key::Char, c};
}

TEST(ListSelection, ArrowsAndPagesMoveTheSelectionAndTheView) {
  ListSelection list = listOf(20, 5);
  list.handleKey(key(Key::Down));  // nothing selected: the first
  EXPECT_EQ(list.selected(), 0);
  // With five rows, entry 4 is the last one visible from the top, so the view need not move yet.
  list.handleKey(key(Key::PageDown));
  EXPECT_EQ(list.selected(), 4);
  list.handleKey(key(Key::Down));
  EXPECT_EQ(list.selected(), 5);
  // Entry 5 must be on the last of five rows: 5 - 5 + 1 = 1.
  EXPECT_EQ(list.top(), 1);
  list.handleKey(key(Key::End));
  EXPECT_EQ(list.selected(), 19);
  EXPECT_EQ(list.top(), 15);
  list.handleKey(key(Key::Down));  // stays at the last
  EXPECT_EQ(list.selected(), 19);
  list.handleKey(key(Key::Home));
  EXPECT_EQ(list.selected(), 0);
  EXPECT_EQ(list.top(), 0);
  list.handleKey(key(Key::Up));
  EXPECT_EQ(list.selected(), 0);
}

TEST(ListSelection, OutOfRangeSelectsNothing) {
  ListSelection list = listOf(3, 5);
  // Three entries have indexes 0 to 2, so 3 is the first one out of range.
  list.select(3);
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(list.selectedText(), nullptr);
  list.select(-1);
  EXPECT_EQ(list.selected(), -1);
  ListSelection empty = listOf(0, 5);
  empty.handleKey(key(Key::Down));
  EXPECT_EQ(empty.selected(), -1);
}

TEST(ListSelection, ALetterJumpsToTheNextEntryBeginningWithIt) {
  ListSelection list;
  list.setItems({"apple", "banana", "berry", "cherry"});
  list.handleKey(letter('B'));
  EXPECT_EQ(list.selected(), 1);
  // The search starts after the selected entry, so the same letter again moves from "banana" to
  // "berry".
  list.handleKey(letter('b'));
  EXPECT_EQ(list.selected(), 2);
  list.handleKey(letter('b'));  // wraps round
  EXPECT_EQ(list.selected(), 1);
  list.handleKey(letter('z'));
  EXPECT_EQ(list.selected(), 1);
}

TEST(ListSelection, PrefixSearchIgnoresLetterCase) {
  ListSelection list;
  list.setItems({"apple", "Banana", "bear"});
  EXPECT_EQ(list.findPrefix("BE"), 2);
  EXPECT_EQ(list.findPrefix("ban"), 1);
  // An empty prefix fits every entry, so the first is found.
  EXPECT_EQ(list.findPrefix(""), 0);
  EXPECT_EQ(list.findPrefix("x"), -1);
}

TEST(ListSelection, ScrollingAndRows) {
  ListSelection list = listOf(10, 4);
  list.scrollBy(3);
  EXPECT_EQ(list.top(), 3);
  EXPECT_EQ(list.entryAtRow(0), 3);
  list.scrollBy(100);
  // The view stops when the last entry is on its last row: 10 - 4 = 6.
  EXPECT_EQ(list.top(), 6);
  EXPECT_EQ(list.entryAtRow(4), -1);
  list.scrollBy(-100);
  EXPECT_EQ(list.top(), 0);
}

}  // namespace
}  // namespace qwell::platform
