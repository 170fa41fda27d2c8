// SPDX-License-Identifier: MIT

#include "shell/text_model/text_screen.h"

#include <algorithm>
#include <cstring>

namespace qwell {

// Stores written characters in a ring of rows and tells an observer which columns to redraw. Both
// write methods gather the changed columns of the current row in a stretch, and newLine reports it
// before the cursor leaves the row. The constructor raises sizes below 1 to 1, so the modulo by
// the row count never divides by zero.
TextScreen::TextScreen(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      cells_(std::size_t(columns_) * std::size_t(rows_), ' ') {}

void TextScreen::setCursor(int column, int row) {
  cursor_.column = std::clamp(column, 0, columns_ - 1);
  cursor_.row = std::clamp(row, 0, rows_ - 1);
}

void TextScreen::moveToEndOfPreviousRow() {
  if (cursor_.column != 0 || cursor_.row == 0) return;
  // One past the last cell, a column that setCursor can't give; store starts a new line before
  // writing there.
  cursor_.column = columns_;
  --cursor_.row;
}

std::string_view TextScreen::rowText(int row) const {
  // With 200 rows and firstRow_ 51, row 199 is buffer row 250 % 200 = 50.
  std::size_t bufferRow = std::size_t((row + firstRow_) % rows_);
  return {cells_.data() + bufferRow * std::size_t(columns_), std::size_t(columns_)};
}

char* TextScreen::rowData(int row) {
  std::size_t bufferRow = std::size_t((row + firstRow_) % rows_);
  return cells_.data() + bufferRow * std::size_t(columns_);
}

void TextScreen::write(std::string_view characters, TextScreenObserver& observer) {
  Stretch stretch{cursor_.column, cursor_.column};
  for (char c : characters) {
    // Where char is signed, 0xe9 would be negative and be taken for a control character.
    auto code = static_cast<unsigned char>(c);
    if (code >= 32) {
      store(c, stretch, observer);
    } else if (c == CARRIAGE_RETURN) {
      newLine(stretch, observer);
    } else if (c == BACKSPACE) {
      if (cursor_.column > 0) {
        --cursor_.column;
        rowData(cursor_.row)[cursor_.column] = ' ';
        // A backspace at column 5 makes the stretch [4, 5), so the blanked cell is redrawn.
        stretch.left = std::min(stretch.left, cursor_.column);
      }
    } else if (c == BELL) {
      observer.bell();
    }
  }
  if (stretch.left < stretch.right) observer.drawStretch(cursor_.row, stretch.left, stretch.right);
}

void TextScreen::writeAsCharacters(std::string_view characters, TextScreenObserver& observer) {
  Stretch stretch{cursor_.column, cursor_.column};
  for (char c : characters) store(c, stretch, observer);
  if (stretch.left < stretch.right) observer.drawStretch(cursor_.row, stretch.left, stretch.right);
}

void TextScreen::store(char c, Stretch& stretch, TextScreenObserver& observer) {
  if (cursor_.column >= columns_) newLine(stretch, observer);
  rowData(cursor_.row)[cursor_.column] = c;
  ++cursor_.column;
  stretch.right = std::max(stretch.right, cursor_.column);
  if (cursor_.column == columns_) newLine(stretch, observer);
}

void TextScreen::newLine(Stretch& stretch, TextScreenObserver& observer) {
  // Must come first, while cursor_.row still names the row the stretch belongs to.
  if (stretch.left < stretch.right) observer.drawStretch(cursor_.row, stretch.left, stretch.right);
  cursor_.column = 0;
  if (cursor_.row + 1 == rows_) {
    // After this step the last screen row maps to the old top row, which is then blanked before
    // the observer hears of the scroll.
    firstRow_ = (firstRow_ + 1) % rows_;
    std::memset(rowData(cursor_.row), ' ', std::size_t(columns_));
    observer.scrolledUp();
  } else {
    ++cursor_.row;
  }
  stretch = {0, 0};
}

}  // namespace qwell
