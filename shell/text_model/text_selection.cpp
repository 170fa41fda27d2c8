// SPDX-License-Identifier: MIT

#include "shell/text_model/text_selection.h"

#include <algorithm>

namespace qwell {

namespace {

// Keeps a selection as the cell where the drag began and the cell it has reached, in whichever
// order they lie. This comparison puts cells in reading order, and first, last and contains sort
// the two ends with it on each call.
bool before(CellPosition a, CellPosition b) {
  return a.row != b.row ? a.row < b.row : a.column < b.column;
}

}  // namespace

void TextSelection::begin(CellPosition cell) {
  anchor_ = end_ = cell;
  begun_ = true;
  extended_ = false;
}

bool TextSelection::extend(CellPosition cell) {
  // Returning false for the same cell spares the caller a redraw.
  if (!begun_ || cell == end_) return false;
  end_ = cell;
  extended_ = true;
  return true;
}

void TextSelection::clear() {
  begun_ = extended_ = false;
}

CellPosition TextSelection::first() const {
  return before(end_, anchor_) ? end_ : anchor_;
}

CellPosition TextSelection::last() const {
  return before(end_, anchor_) ? anchor_ : end_;
}

bool TextSelection::contains(int column, int row) const {
  if (empty()) return false;
  CellPosition cell{column, row};
  return !before(cell, first()) && !before(last(), cell);
}

void TextSelection::scrolledUp() {
  if (!begun_) return;
  --anchor_.row;
  --end_.row;
  // Checked before the rows are cut to 0; otherwise a selection that has left entirely would hold
  // on to cell (0, 0).
  if (last().row < 0) return clear();
  // The part that left the buffer starts the selection at the top.
  if (anchor_.row < 0) anchor_ = {0, 0};
  if (end_.row < 0) end_ = {0, 0};
}

std::string TextSelection::text(const TextScreen& screen) const {
  std::string text;
  if (empty()) return text;
  CellPosition from = first(), to = last();
  for (int row = std::max(from.row, 0); row <= std::min(to.row, screen.rows() - 1); ++row) {
    std::string_view cells = screen.rowText(row);
    std::size_t left = row == from.row ? std::size_t(from.column) : 0;
    // The last cell is included, hence the + 1; rows before it are taken to their end.
    std::size_t right = row == to.row ? std::size_t(to.column) + 1 : cells.size();
    std::string_view part = cells.substr(
        std::min(left, cells.size()), std::min(right, cells.size()) - std::min(left, cells.size()));
    // A part with nothing but blanks gives npos and adds no characters, though its line feed is
    // kept.
    std::size_t kept = part.find_last_not_of(' ');
    text.append(part.substr(0, kept == std::string_view::npos ? 0 : kept + 1));
    if (row != to.row) text.push_back('\n');
  }
  return text;
}

}  // namespace qwell
