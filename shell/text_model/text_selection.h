#pragma once
// SPDX-License-Identifier: MIT
// What a drag over the conversation's text selects: every cell from where
// the drag began to where it is, row after row as the text reads, in the
// screen buffer's rows (so that it stays on its text when the view moves).

#include <optional>
#include <string>

#include "shell/text_model/text_screen.h"

namespace qwell {

class TextSelection {
 public:
  // A drag begins at `cell`; nothing is selected until it moves on.
  void begin(CellPosition cell);
  // The drag is at `cell`; true when that changed what is selected.
  bool extend(CellPosition cell);
  void clear();

  bool empty() const { return !extended_; }
  bool contains(int column, int row) const;
  // The first and the last selected cell, in reading order.
  CellPosition first() const;
  CellPosition last() const;
  // The buffer's rows moved up by one: the selection moves with its text,
  // and what left the buffer leaves the selection.
  void scrolledUp();

  // The selected characters, each row's trailing blanks left out and rows
  // ended by '\n' (the program's own 8-bit text).
  std::string text(const TextScreen& screen) const;

 private:
  CellPosition anchor_{};
  CellPosition end_{};
  bool begun_ = false;
  bool extended_ = false;
};

}  // namespace qwell
