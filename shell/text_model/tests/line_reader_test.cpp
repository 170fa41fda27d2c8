// SPDX-License-Identifier: MIT

#include "shell/text_model/line_reader.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "shell/text_model/key_buffer.h"

namespace qwell {
namespace {

// Provides the four members that readTypedLine asks of a terminal, and is itself the observer its
// text screen reports to. The drawing callbacks do nothing, as the tests look at the screen's
// cells.
struct FakeTerminal : TextScreenObserver {
  TextScreen textScreen{80, 200};
  std::deque<char> keys;
  int cursorShown = 0;

  char readKey() {
    // A real terminal would wait here. Throwing makes a test fail when the reader goes on after
    // Enter.
    if (keys.empty()) throw std::runtime_error("read past the typed keys");
    char key = keys.front();
    keys.pop_front();
    return key;
  }
  void echo(std::string_view text) { textScreen.write(text, *this); }
  TextScreen& screen() { return textScreen; }
  void showCursor() { ++cursorShown; }
  void type(std::string_view text) { keys.insert(keys.end(), text.begin(), text.end()); }

  void drawStretch(int, int, int) override {}
  void scrolledUp() override {}
  void bell() override {}
};

std::string readLineOf(FakeTerminal& terminal, std::size_t capacity = 256) {
  std::string buffer(capacity, '\0');
  std::size_t n = readTypedLine(terminal, buffer.data(), capacity);
  // The returned count includes the CR and LF, so the cut drops just the unused rest of the
  // buffer.
  return buffer.substr(0, n);
}

std::string trimmed(std::string_view row) {
  std::string text(row);
  // For a row of blanks the search gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(LineReader, EchoesTheLineAndEndsItWithCarriageReturnAndLineFeed) {
  FakeTerminal terminal;
  terminal.echo("YOU  : ");
  terminal.type("hello there\r");
  EXPECT_EQ(readLineOf(terminal), "hello there\r\n");
  EXPECT_EQ(trimmed(terminal.textScreen.rowText(0)), "YOU  : hello there");
  EXPECT_EQ(terminal.textScreen.cursor(), (CellPosition{0, 1}));
  EXPECT_EQ(terminal.cursorShown, 1);
}

TEST(LineReader, EnterAloneGivesOnlyTheLineEnd) {
  FakeTerminal terminal;
  terminal.type("\r");
  EXPECT_EQ(readLineOf(terminal), "\r\n");
}

TEST(LineReader, IgnoresControlKeysOtherThanBackspaceAndEnter) {
  FakeTerminal terminal;
  // The literal is split because "\x03c" would be read as one hexadecimal escape, swallowing the
  // letter.
  terminal.type(
      std::string("a\tb\n\x1a\x1b\x03"
                  "c\r"));
  EXPECT_EQ(readLineOf(terminal), "abc\r\n");
  EXPECT_EQ(trimmed(terminal.textScreen.rowText(0)), "abc");
}

TEST(LineReader, TakesAtMostCapacityLessTwoCharacters) {
  FakeTerminal terminal;
  // One character too many: 254 fit beside the CR and LF in 256, and the last x is neither stored
  // nor echoed. With a capacity of 5 below, three fit and "def" is dropped.
  terminal.type(std::string(255, 'x') + "\r");
  std::string line = readLineOf(terminal);
  EXPECT_EQ(line.size(), 256u);
  EXPECT_EQ(line.substr(0, 254), std::string(254, 'x'));
  EXPECT_EQ(line.substr(254), "\r\n");

  terminal.type("abcdef\r");
  EXPECT_EQ(readLineOf(terminal, 5), "abc\r\n");
}

TEST(LineReader, BackspaceTakesBackTypedCharactersButNotThePrompt) {
  FakeTerminal terminal;
  terminal.echo("YOU  : ");
  // Two of the four backspaces remove "ab", the other two find the line empty and are ignored.
  // Then d is taken back and x follows c.
  terminal.type("ab\b\b\b\bcd\bx\r");
  EXPECT_EQ(readLineOf(terminal), "cx\r\n");
  EXPECT_EQ(trimmed(terminal.textScreen.rowText(0)), "YOU  : cx");
}

TEST(LineReader, BackspaceGoesBackAcrossWrappedRows) {
  FakeTerminal terminal;
  terminal.echo("YOU  : ");
  // 73 characters fill the first row, 7 more go on the second.
  terminal.type(std::string(73, 'a') + "bbbbbbb" + std::string(9, '\b') + "Z\r");
  // The nine backspaces remove the seven b's and then two a's from the row above, leaving 71.
  // Prompt, a's and Z fill 79 of the 80 columns, hence the one blank at the row's end.
  EXPECT_EQ(readLineOf(terminal), std::string(71, 'a') + "Z\r\n");
  EXPECT_EQ(terminal.textScreen.rowText(0), "YOU  : " + std::string(71, 'a') + "Z ");
  EXPECT_EQ(trimmed(terminal.textScreen.rowText(1)), "");
  EXPECT_EQ(terminal.textScreen.cursor(), (CellPosition{0, 1}));
}

TEST(KeyBuffer, HoldsSixtyFourKeysInOrderAndDropsTheRest) {
  KeyBuffer keys;
  for (int i = 0; i < 70; ++i) EXPECT_EQ(keys.push(char('0' + i)), i < 64);
  EXPECT_EQ(keys.size(), 64u);
  EXPECT_EQ(keys.pop(), '0');
  // The pop freed one place, so this key is accepted. It goes into the slot that '0' left at the
  // start of the array, and must still come out last.
  EXPECT_TRUE(keys.push('!'));
  std::string rest;
  while (!keys.empty()) rest += keys.pop();
  EXPECT_EQ(rest.size(), 64u);
  EXPECT_EQ(rest.front(), '1');
  EXPECT_EQ(rest.back(), '!');
}

}  // namespace
}  // namespace qwell
