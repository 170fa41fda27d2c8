#pragma once
// SPDX-License-Identifier: MIT
// The real screen: a terminal driven through ncurses (the one place of the
// program that calls it), with the terminal's bytes read and decoded here.

#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/backend.h"
#include "platform/input_decoder/input_decoder.h"

struct screen;  // ncurses' SCREEN

namespace qwell::platform {

// The terminal cannot be used (unknown TERM, no terminal description).
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TerminalBackend final : public Backend {
 public:
  // Standard input and output are terminals: the test the program makes
  // before it starts.
  static bool terminalAvailable();
  // Why the terminal that TERM names cannot hold the window (TERM is not
  // set, has no description, or the terminal cannot place the cursor, as
  // "dumb" cannot); nullopt when it can.
  static std::optional<std::string> whyNoWindow();

  // The program's terminal on standard input and output: raw input, mouse
  // reports and bracketed paste on, restored on every way out. Colours
  // unless `noColor` (the program's NO_COLOR). Throws TerminalError.
  explicit TerminalBackend(bool noColor);

  // For tests and benchmarks: draws for terminal type `term` into `output`
  // as if it were a terminal of `size`, and reads bytes from `input` (may be
  // null). Leaves the process's signals and terminal settings alone.
  TerminalBackend(std::FILE* output, std::FILE* input, const std::string& term, Size size,
                  bool noColor = false);

  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  Size size() const override;
  void present(const CellGrid& screen, const CursorState& cursor) override;
  std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds> timeout) override;
  void beep() override;

  // How many colours cells are drawn with: 16, 8, or 0 for attributes only.
  int colors() const { return colors_; }

 private:
  using Clock = std::chrono::steady_clock;

  void start(std::FILE* output, std::FILE* input, const char* term, bool noColor);
  void readInput();
  void readSignals();
  // Waits until the terminal takes output, watching the signals meanwhile;
  // false when a close is asked and the terminal takes nothing.
  bool outputTaken();
  void takeNewSize();
  void resumeTerminal();
  std::optional<InputEvent> takeEvent();
  // What a cell's character is drawn as; `alternate`: a letter of the
  // terminal's alternate character set.
  struct Glyph {
    char32_t ch;
    bool alternate;
  };
  Glyph glyphFor(char32_t ch);
  short pairFor(int fg, int bg);

  ::screen* screen_ = nullptr;
  std::FILE* output_ = nullptr;
  int inputFd_ = -1;
  int signalFd_ = -1;
  bool ownsTerminal_ = false;
  bool inputGone_ = false;
  int colors_ = 0;

  CellGrid shown_;  // what the terminal shows, to send only what changed
  bool cursorVisible_ = true;

  InputDecoder decoder_;
  Clock::time_point decoderClock_;
  std::deque<InputEvent> events_;  // resizes and close requests

  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<int, short> pairs_;
  short nextPair_ = 1;
};

// Standard input and output are terminals (TerminalBackend::terminalAvailable).
inline bool terminalAvailable() {
  return TerminalBackend::terminalAvailable();
}

}  // namespace qwell::platform
