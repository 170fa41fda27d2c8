#pragma once
// SPDX-License-Identifier: MIT
// The conversation's console is the text window: the program's standard
// output and input.

#include "engine/conversation.h"
#include "shell/text_model/text_window.h"

namespace qwell {

class TextWindowConsole final : public Console {
 public:
  explicit TextWindowConsole(TextWindow& window) : window_(window) {}

  void writeText(std::string_view text) override { window_.writeText(text); }
  void writeWords(std::string_view text) override { window_.writeWords(text); }
  std::size_t readLine(char* buffer, std::size_t capacity) override {
    return window_.readLine(buffer, capacity);
  }
  void setCursor(int column, int row) override { window_.setCursor(column, row); }
  int cursorRow() override { return window_.cursorRow(); }

 private:
  TextWindow& window_;
};

}  // namespace qwell
