#pragma once
// SPDX-License-Identifier: MIT
// A backend without a terminal: the screen is kept in memory and input comes
// from a queue that a test fills. Tests read the screen back as text.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/charset/shown_text.h"  // appendUtf8, for reading screens back as text

namespace qwell::platform {

// Thrown when the program waits for input without a timeout and neither
// the queue nor the idle hook has any: a test can never hang.
struct InputExhausted : std::runtime_error {
  InputExhausted() : std::runtime_error("the headless backend ran out of input") {}
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Size size = {80, 24});

  Size size() const override { return size_; }
  void present(const CellGrid& screen, const CursorState& cursor) override;
  std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override { ++beeps_; }
  bool fitsMainWindow() const override { return fitsMainWindow_; }
  // Stands for a pixel screen, made to the main window's size.
  void setFitsMainWindow(bool fits) { fitsMainWindow_ = fits; }
  void showMinimized(bool minimized) override { minimizedShown_.push_back(minimized); }
  // What showMinimized was told, in order.
  const std::vector<bool>& minimizedShown() const { return minimizedShown_; }

  void push(InputEvent event) { input_.push_back(std::move(event)); }
  void pushKey(Key key, bool shift = false, bool ctrl = false, bool alt = false);
  // One key event per character; '\r' or '\n' is Enter.
  void pushText(std::u32string_view text);
  void pushChar(char32_t ch, bool alt = false);
  void pushClick(int x, int y);  // press and release of the left button
  void pushMouse(int x, int y, MouseButton button, MouseAction action);
  // The terminal changes size: the event is queued and the size follows
  // when the layer takes it.
  void pushResize(int width, int height);
  bool inputPending() const { return !input_.empty(); }

  // Called when a wait without timeout finds the queue empty; it may push.
  void setIdleHook(std::function<void(HeadlessBackend&)> hook) { idleHook_ = std::move(hook); }

  // The last presented screen.
  const CellGrid& screen() const { return screen_; }
  const Cell& cell(int x, int y) const { return screen_.at(x, y); }
  std::string row(int y) const;                      // UTF-8, trailing blanks kept
  std::string cells(int x, int y, int width) const;  // UTF-8 of part of a row
  std::vector<std::string> rows() const;
  std::string text() const;  // all rows, each ended by '\n'
  // Whether `needle` appears on some row; returns that row or -1.
  int findRow(std::string_view needle) const;
  // The cell where `needle` first appears, searching row by row.
  std::optional<Point> locate(std::string_view needle) const;
  CursorState cursor() const { return cursor_; }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }

 private:
  Size size_;
  bool fitsMainWindow_ = false;
  std::vector<bool> minimizedShown_;
  CellGrid screen_;
  CursorState cursor_;
  std::deque<InputEvent> input_;
  std::function<void(HeadlessBackend&)> idleHook_;
  int beeps_ = 0;
  int presents_ = 0;
};

}  // namespace qwell::platform
