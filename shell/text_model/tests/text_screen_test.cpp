// SPDX-License-Identifier: MIT

#include "shell/text_model/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace qwell {
namespace {

// Checks the screen buffer through its public calls, with an observer that records what the buffer
// reports. Each test builds a small or full-size screen, writes characters and then compares row
// text, cursor and recorded events. Stretches are kept in the order they arrive, so a test can
// check both their columns and their sequence.
struct RecordingObserver : TextScreenObserver {
  std::vector<std::tuple<int, int, int>> stretches;
  int scrolls = 0;
  int bells = 0;
  void drawStretch(int row, int left, int right) override {
    stretches.emplace_back(row, left, right);
  }
  void scrolledUp() override { ++scrolls; }
  void bell() override { ++bells; }
};

// For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
// erased.
std::string trimmed(std::string_view row) {
  std::string text(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(TextScreen, EightyFirstCharacterGoesToTheNextRow) {
  TextScreen screen(80, 200);
  RecordingObserver observer;
  // The 80th character already moves the cursor to row 1, so "b" lands in column 0 there.
  screen.write(std::string(80, 'a') + "b", observer);
  EXPECT_EQ(screen.rowText(0), std::string(80, 'a'));
  EXPECT_EQ(trimmed(screen.rowText(1)), "b");
  EXPECT_EQ(screen.cursor(), (CellPosition{1, 1}));
}

TEST(TextScreen, KeepsTheLastRowsAndMovesNoText) {
  TextScreen screen(80, 200);
  RecordingObserver observer;
  // The cursor reaches row 199 after 199 returns; the other 51 of the 250 each scroll once.
  for (int line = 1; line <= 250; ++line)
    screen.write("line " + std::to_string(line) + "\r", observer);
  // 250 written rows and the cursor's empty row: the first 51 are gone.
  EXPECT_EQ(trimmed(screen.rowText(0)), "line 52");
  EXPECT_EQ(trimmed(screen.rowText(198)), "line 250");
  EXPECT_EQ(trimmed(screen.rowText(199)), "");
  EXPECT_EQ(screen.cursor(), (CellPosition{0, 199}));
  EXPECT_EQ(observer.scrolls, 51);
  EXPECT_EQ(screen.firstRow(), 51);
}

TEST(TextScreen, ScrollingBlanksTheNewLastRow) {
  TextScreen screen(4, 2);
  RecordingObserver observer;
  // The second return scrolls, so "ef" goes into the buffer row that held "ab"; without blanking,
  // leftovers could show.
  screen.write("ab\rcd\ref", observer);
  EXPECT_EQ(screen.rowText(0), "cd  ");
  EXPECT_EQ(screen.rowText(1), "ef  ");
  screen.write("\r", observer);
  EXPECT_EQ(screen.rowText(1), "    ");
}

TEST(TextScreen, LineFeedTabAndOtherControlsShowAndMoveNothing) {
  TextScreen screen(80, 25);
  RecordingObserver observer;
  screen.write(std::string("a\n\tb\x1b\x1a\x7f"), observer);
  // 0x7f is above 32 and is stored like any other 8-bit character.
  EXPECT_EQ(trimmed(screen.rowText(0)), "ab\x7f");
  EXPECT_EQ(screen.cursor(), (CellPosition{3, 0}));
  EXPECT_EQ(observer.bells, 0);
}

TEST(TextScreen, WrittenAsCharactersEveryByteIsStoredAndNothingActs) {
  TextScreen screen(80, 25);
  RecordingObserver observer;
  screen.write("x", observer);
  // The explicit length 9 keeps the trailing NUL, which a plain C string would lose.
  screen.writeAsCharacters(std::string("a\rb\nc\b\a\x1b\0", 9), observer);
  EXPECT_EQ(screen.rowText(0).substr(0, 11), std::string("xa\rb\nc\b\a\x1b\0 ", 11));
  EXPECT_EQ(screen.cursor(), (CellPosition{10, 0}));
  EXPECT_EQ(observer.bells, 0);
  // The "x" took column 0, so the nine bytes cover columns 1 to 9, with 10 as the exclusive end.
  EXPECT_EQ(observer.stretches.back(), std::make_tuple(0, 1, 10));
  // It wraps after the last column as any writing does.
  screen.writeAsCharacters(std::string(75, '\r'), observer);
  // From column 10, 70 of the 75 bytes fill row 0 and the last 5 go to row 1.
  EXPECT_EQ(screen.cursor(), (CellPosition{5, 1}));
}

TEST(TextScreen, EightBitCharactersAreStored) {
  TextScreen screen(80, 25);
  RecordingObserver observer;
  screen.write("caf\xe9", observer);
  // cell() returns an unsigned char; a signed one would compare as -23.
  EXPECT_EQ(screen.cell(3, 0), 0xe9);
}

TEST(TextScreen, BackspaceBlanksTheCellBeforeTheCursorButNotAtColumnZero) {
  TextScreen screen(80, 25);
  RecordingObserver observer;
  screen.write("ab\rcd\b", observer);
  EXPECT_EQ(trimmed(screen.rowText(1)), "c");
  EXPECT_EQ(screen.cursor(), (CellPosition{1, 1}));
  // The first backspace removes "c"; the other two find column 0 and leave row 0 alone.
  screen.write("\b\b\b", observer);
  EXPECT_EQ(screen.cursor(), (CellPosition{0, 1}));
  EXPECT_EQ(trimmed(screen.rowText(0)), "ab");
}

TEST(TextScreen, BellRingsAndStoresNothing) {
  TextScreen screen(80, 25);
  RecordingObserver observer;
  screen.write("\a", observer);
  EXPECT_EQ(observer.bells, 1);
  EXPECT_EQ(screen.cursor(), (CellPosition{0, 0}));
}

TEST(TextScreen, DrawsOnlyTheChangedStretchOfEachRow) {
  TextScreen screen(80, 25);
  RecordingObserver observer;
  screen.setCursor(5, 2);
  screen.write("abc", observer);
  screen.write("x\rde", observer);
  using S = std::tuple<int, int, int>;
  // The return closes the stretch of row 2 before "de" opens one on row 3.
  EXPECT_EQ(observer.stretches, (std::vector<S>{S{2, 5, 8}, S{2, 8, 9}, S{3, 0, 2}}));
}

TEST(TextScreen, SetCursorIsCutIntoTheBuffer) {
  TextScreen screen(80, 200);
  screen.setCursor(500, -3);
  EXPECT_EQ(screen.cursor(), (CellPosition{79, 0}));
  screen.setCursor(-1, 900);
  EXPECT_EQ(screen.cursor(), (CellPosition{0, 199}));
}

}  // namespace
}  // namespace qwell
