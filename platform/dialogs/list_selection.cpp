// SPDX-License-Identifier: MIT

#include "platform/dialogs/list_selection.h"

#include <algorithm>

namespace qwell::platform {

namespace {

// Keeps a list's selection and its scroll position consistent. selected_ is -1 or a valid index,
// and top_ stays between 0 and the last position that still fills the view. Keys go through
// moveTo() to select(), which ends in keepInView(), as setVisibleRows() does; scrollBy() moves the
// view alone and may leave the selection out of sight. Letter case is folded for A to Z only.
unsigned char foldCase(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool beginsWith(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (foldCase(static_cast<unsigned char>(text[i])) !=
        foldCase(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

}  // namespace

void ListSelection::setItems(std::vector<std::string> items) {
  items_ = std::move(items);
  selected_ = -1;
  top_ = 0;
}

void ListSelection::select(int index) {
  selected_ = (index >= 0 && index < count()) ? index : -1;
  keepInView();
}

const std::string* ListSelection::selectedText() const {
  return selected_ >= 0 ? &items_[std::size_t(selected_)] : nullptr;
}

void ListSelection::setVisibleRows(int rows) {
  rows_ = std::max(1, rows);
  keepInView();
}

void ListSelection::scrollBy(int rows) {
  top_ = std::clamp(top_ + rows, 0, std::max(0, count() - rows_));
}

void ListSelection::keepInView() {
  if (selected_ >= 0) {
    if (selected_ < top_) top_ = selected_;
    // With 5 rows, top 0 and entry 7 selected, the view moves to 7 - 5 + 1 = 3, showing entries 3
    // to 7.
    if (selected_ >= top_ + rows_) top_ = selected_ - rows_ + 1;
  }
  top_ = std::clamp(top_, 0, std::max(0, count() - rows_));
}

void ListSelection::moveTo(int index) {
  // With no entries the upper bound below would be -1, and std::clamp needs its bounds in order.
  if (count() == 0) return;
  select(std::clamp(index, 0, count() - 1));
}

bool ListSelection::handleKey(const KeyEvent& key) {
  int current = selected_;
  switch (key.key) {
    case Key::Up:
      moveTo(current < 0 ? 0 : current - 1);
      return true;
    case Key::Down:
      moveTo(current < 0 ? 0 : current + 1);
      return true;
    case Key::Home:
      moveTo(0);
      return true;
    case Key::End:
      moveTo(count() - 1);
      return true;
    case Key::PageUp:
      // A page is one row less than the view, so one entry stays as a landmark, but at least 1.
      moveTo(current < 0 ? 0 : current - (rows_ - 1 > 0 ? rows_ - 1 : 1));
      return true;
    case Key::PageDown:
      moveTo(current < 0 ? 0 : current + (rows_ - 1 > 0 ? rows_ - 1 : 1));
      return true;
    case Key::Char: {
      if (key.ch < 0x21 || key.ch > 0xFF || key.ctrl || key.alt) return false;
      char letter = char(key.ch);
      for (int step = 1; step <= count(); ++step) {
        // Starts after the selection and wraps, trying the current entry last: with 3 entries and
        // entry 1 selected the order is 2, 0, 1.
        int i = (std::max(current, -1) + step) % count();
        if (beginsWith(items_[std::size_t(i)], std::string_view(&letter, 1))) {
          select(i);
          break;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

int ListSelection::entryAtRow(int row) const {
  int index = top_ + row;
  return (row >= 0 && row < rows_ && index < count()) ? index : -1;
}

int ListSelection::findPrefix(std::string_view prefix) const {
  for (int i = 0; i < count(); ++i)
    if (beginsWith(items_[std::size_t(i)], prefix)) return i;
  return -1;
}

}  // namespace qwell::platform
