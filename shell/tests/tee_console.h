#pragma once
// SPDX-License-Identifier: MIT
// A console for tests of the whole program: passes the program's output on
// to the window and keeps a copy of it.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/conversation.h"

namespace qwell::testing {

class TeeConsole final : public Console {
 public:
  TeeConsole(Console& window, std::string& copy) : window_(window), copy_(copy) {}
  void writeText(std::string_view text) override {
    copy_ += text;
    window_.writeText(text);
  }
  void writeWords(std::string_view text) override {
    copy_ += text;
    window_.writeWords(text);
  }
  std::size_t readLine(char* buffer, std::size_t capacity) override {
    return window_.readLine(buffer, capacity);
  }
  void setCursor(int column, int row) override { window_.setCursor(column, row); }
  int cursorRow() override { return window_.cursorRow(); }

 private:
  Console& window_;
  std::string& copy_;
};

}  // namespace qwell::testing
