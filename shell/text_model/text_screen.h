#pragma once
// SPDX-License-Identifier: MIT
// The text window's screen buffer: a grid of 8-bit characters, one row per
// line of output, kept as a ring. Screen row r lives in buffer row
// (r + firstRow) mod rows, so scrolling the whole screen up moves no text:
// only firstRow advances and one row is blanked.

#include <cstddef>
#include <string_view>
#include <vector>

namespace qwell {

// What the window has to do on the screen when the buffer changes.
class TextScreenObserver {
 public:
  virtual ~TextScreenObserver() = default;
  // Columns [left, right) of screen row `row` changed.
  virtual void drawStretch(int row, int left, int right) = 0;
  // Every row moved up by one; the last row is blank.
  virtual void scrolledUp() = 0;
  virtual void bell() = 0;
};

struct CellPosition {
  int column = 0;
  int row = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

class TextScreen {
 public:
  static constexpr char BELL = 7;
  static constexpr char BACKSPACE = 8;
  static constexpr char CARRIAGE_RETURN = 13;

  // A buffer of columns x rows blanks, the cursor in the top left corner.
  TextScreen(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int firstRow() const { return firstRow_; }
  CellPosition cursor() const { return cursor_; }
  // From 0; cut into the buffer.
  void setCursor(int column, int row);
  // At column 0 of a row below the first: to just past the last column of
  // the row above, so that a backspace then blanks that row's last cell.
  void moveToEndOfPreviousRow();

  unsigned char cell(int column, int row) const { return rowText(row)[std::size_t(column)]; }
  // The whole of screen row `row`, `columns()` characters.
  std::string_view rowText(int row) const;

  // Characters 32..255 are stored at the cursor, which wraps after the last
  // column; CR starts a new line; BS blanks the cell before the cursor (not
  // across rows); BEL rings; every other character is ignored.
  void write(std::string_view characters, TextScreenObserver& observer);
  // Every byte is stored as a character, control characters too (they are
  // drawn as visible symbols).
  void writeAsCharacters(std::string_view characters, TextScreenObserver& observer);

 private:
  struct Stretch {
    int left;
    int right;
  };
  char* rowData(int row);
  void newLine(Stretch& stretch, TextScreenObserver& observer);
  void store(char c, Stretch& stretch, TextScreenObserver& observer);

  int columns_;
  int rows_;
  int firstRow_ = 0;
  CellPosition cursor_{};
  std::vector<char> cells_;
};

}  // namespace qwell
