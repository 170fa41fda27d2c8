// SPDX-License-Identifier: MIT

#include "platform/dialogs/edit_text.h"

#include <algorithm>

namespace qwell::platform {

// Keeps the text, caret and whole-text selection of an edit field in step as keys and clicks
// arrive. The caret stays between 0 and the text's length. setText, placeCaret and each editing
// key leave the selection flag off, so selectAll has to come after setText. A limit of 0 turns the
// length checks off.
void EditText::setText(std::string_view text) {
  if (limit_ != 0 && text.size() > limit_) text = text.substr(0, limit_);
  text_.assign(text);
  caret_ = text_.size();
  allSelected_ = false;
}

void EditText::eraseSelection() {
  if (allSelected()) {
    text_.clear();
    caret_ = 0;
  }
  allSelected_ = false;
}

void EditText::placeCaret(std::size_t position) {
  caret_ = std::min(position, text_.size());
  allSelected_ = false;
}

bool EditText::handleKey(Key key, char byte) {
  refused_ = false;
  switch (key) {
    case Key::Char:
      // Erasing first lets a typed character replace a selected text that already fills the limit.
      eraseSelection();
      if (limit_ != 0 && text_.size() >= limit_) {
        refused_ = true;
        return true;
      }
      text_.insert(caret_, 1, byte);
      ++caret_;
      return true;
    case Key::Backspace:
      if (allSelected()) {
        eraseSelection();
      } else if (caret_ > 0) {
        text_.erase(--caret_, 1);
      }
      allSelected_ = false;
      return true;
    case Key::Delete:
      if (allSelected()) {
        eraseSelection();
      } else if (caret_ < text_.size()) {
        text_.erase(caret_, 1);
      }
      allSelected_ = false;
      return true;
    case Key::Left:
      if (allSelected()) {
        caret_ = 0;
      } else if (caret_ > 0) {
        --caret_;
      }
      allSelected_ = false;
      return true;
    case Key::Right:
      if (!allSelected() && caret_ < text_.size()) ++caret_;
      // With the whole text selected, Right drops the selection at the end, as Left does at the
      // start.
      if (allSelected()) caret_ = text_.size();
      allSelected_ = false;
      return true;
    case Key::Home:
      caret_ = 0;
      allSelected_ = false;
      return true;
    case Key::End:
      caret_ = text_.size();
      allSelected_ = false;
      return true;
    default:
      return false;
  }
}

// A caret at 10 in a field 10 cells wide, shown from 0, gives 1: characters 1 to 9, then the
// caret's cell.
std::size_t EditText::scrollFor(std::size_t shownFrom, int width) const {
  if (width <= 1) return caret_;
  std::size_t w = std::size_t(width);
  shownFrom = std::min(shownFrom, caret_);
  // The caret may sit just after the last character, so keep a cell for it.
  if (caret_ >= shownFrom + w) shownFrom = caret_ - w + 1;
  return shownFrom;
}

}  // namespace qwell::platform
