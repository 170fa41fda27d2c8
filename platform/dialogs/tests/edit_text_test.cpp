// SPDX-License-Identifier: MIT

#include "platform/dialogs/edit_text.h"

#include <gtest/gtest.h>

namespace qwell::platform {
namespace {

// Drives an edit field with key events, setText and selectAll, then reads back its text, caret,
// refusal flag and scroll offset. This helper sends one Char key per character, so typed text
// meets the limit and the selection one character at a time, while setText hands over the whole
// string at once.
void type(EditText& edit, std::string_view text) {
  for (char c : text) edit.handleKey(Key::Char, c);
}

TEST(EditText, EditingKeysMoveTheCaretAndChangeTheText) {
  EditText edit;
  type(edit, "helo");
  // The caret steps from 4 back to 3, so the next letter lands between 'l' and 'o'.
  edit.handleKey(Key::Left);
  type(edit, "l");
  EXPECT_EQ(edit.text(), "hello");
  edit.handleKey(Key::Home);
  edit.handleKey(Key::Delete);
  EXPECT_EQ(edit.text(), "ello");
  edit.handleKey(Key::End);
  edit.handleKey(Key::Backspace);
  EXPECT_EQ(edit.text(), "ell");
  EXPECT_EQ(edit.caret(), 3u);
  edit.handleKey(Key::Right);  // at the end: stays
  EXPECT_EQ(edit.caret(), 3u);
  edit.handleKey(Key::Home);
  edit.handleKey(Key::Backspace);  // at the start: nothing
  EXPECT_EQ(edit.text(), "ell");
  EXPECT_FALSE(edit.handleKey(Key::Tab));
}

TEST(EditText, TheLimitRefusesFurtherCharacters) {
  EditText edit(50);
  type(edit, std::string(60, 'a'));
  EXPECT_EQ(edit.text().size(), 50u);
  EXPECT_TRUE(edit.refused());
  // setText keeps to the limit as well: of 70 characters the first 50 stay.
  edit.setText(std::string(70, 'b'));
  EXPECT_EQ(edit.text(), std::string(50, 'b'));
}

TEST(EditText, ASelectedProposalIsReplacedByTyping) {
  EditText edit;
  edit.setText("*.dic");
  edit.selectAll();
  type(edit, "x");
  EXPECT_EQ(edit.text(), "x");

  edit.setText("*.dic");
  edit.selectAll();
  edit.handleKey(Key::Backspace);
  EXPECT_EQ(edit.text(), "");

  edit.setText("*.dic");
  edit.selectAll();
  edit.handleKey(Key::Home);  // keeps the text, drops the selection
  type(edit, "a");
  EXPECT_EQ(edit.text(), "a*.dic");
}

TEST(EditText, TheViewKeepsTheCaretVisible) {
  EditText edit;
  edit.setText(std::string(30, 'x'));
  // 30 - 10 + 1 = 21: cells 21 to 30 show, and the last of them holds the caret.
  EXPECT_EQ(edit.scrollFor(0, 10), 21u);  // the caret after the last character
  edit.handleKey(Key::Home);
  EXPECT_EQ(edit.scrollFor(21, 10), 0u);
}

}  // namespace
}  // namespace qwell::platform
