#pragma once
// SPDX-License-Identifier: MIT
// A console that models the window: a grid of rows with a cursor, where CR
// goes to column 1, LF to the next row, and text overwrites what is there.
// Typed lines come from a script.

#include <deque>
#include <string>
#include <vector>

#include "engine/conversation.h"

namespace qwell::testing {

class FakeConsole : public Console {
 public:
  explicit FakeConsole(std::deque<std::string> typed = {}) : typed_(std::move(typed)) {}

  void writeText(std::string_view text) override {
    for (char c : text) {
      if (c == '\r') {
        column_ = 1;
      } else if (c == '\n') {
        ++row_;
      } else {
        std::string& line = rowText(row_);
        if (line.size() < std::size_t(column_)) line.resize(std::size_t(column_), ' ');
        line[std::size_t(column_ - 1)] = c;
        ++column_;
      }
    }
  }

  std::size_t readLine(char* buffer, std::size_t capacity) override {
    if (typed_.empty()) return 0;
    std::string line = typed_.front().substr(0, capacity - 2);
    typed_.pop_front();
    writeText(line);
    writeText("\r\n");
    line += "\r\n";
    line.copy(buffer, line.size());
    return line.size();
  }

  void setCursor(int column, int row) override {
    column_ = column;
    row_ = row;
  }
  int cursorRow() override { return row_; }

  // The rows from 1 to the cursor's row, trailing blanks kept.
  std::vector<std::string> rows() {
    rowText(row_);
    return {rows_.begin(), rows_.begin() + row_};
  }

 private:
  std::string& rowText(int row) {
    if (rows_.size() < std::size_t(row)) rows_.resize(std::size_t(row));
    return rows_[std::size_t(row - 1)];
  }

  std::deque<std::string> typed_;
  std::vector<std::string> rows_;
  int column_ = 1;
  int row_ = 1;
};

}  // namespace qwell::testing
