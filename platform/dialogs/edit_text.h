#pragma once
// SPDX-License-Identifier: MIT
// The text of a one-line edit field: its characters (8-bit, Windows-1252),
// the caret, a limit on the length, and the whole-text selection that a
// field has when it starts with a proposal that typing should replace.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/input_event.h"

namespace qwell::platform {

class EditText {
 public:
  // 0 means no limit.
  explicit EditText(std::size_t limit = 0) : limit_(limit) {}

  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  std::size_t limit() const { return limit_; }
  bool allSelected() const { return allSelected_ && !text_.empty(); }

  // Sets the text (cut to the limit), the caret at its end.
  void setText(std::string_view text);
  void selectAll() { allSelected_ = true; }

  // An editing key: characters (already Windows-1252), Backspace, Delete,
  // Left, Right, Home and End. Returns whether the key was one of them; a
  // character that does not fit is taken and refused (`refused()`).
  bool handleKey(Key key, char byte = 0);
  bool refused() const { return refused_; }

  // Clicking puts the caret at that character.
  void placeCaret(std::size_t position);

  // The first character to show in a field `width` cells wide, keeping the
  // caret in view and starting from the last position shown.
  std::size_t scrollFor(std::size_t shownFrom, int width) const;

 private:
  void eraseSelection();

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t limit_;
  bool allSelected_ = false;
  bool refused_ = false;
};

}  // namespace qwell::platform
