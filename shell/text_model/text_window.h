#pragma once
// SPDX-License-Identifier: MIT
// The conversation window's engine: a window showing a grid of character
// cells like a terminal screen, a scrolling buffer of what was written, line
// input with echo, and the servicing of window messages. Messages are handled
// only here: while a read waits for a key and at the end of every write.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/text_model/key_buffer.h"
#include "shell/text_model/text_screen.h"
#include "shell/text_model/text_selection.h"
#include "shell/text_model/text_view_geometry.h"
#include "shell/text_model/text_window_host.h"

namespace qwell {

struct TextWindowSettings {
  std::string windowTitle;  // at most 79 characters
  std::string endedTitleFormat = "(Inactive %s)";
  int bufferColumns = 80;
  int bufferRows = 25;
  bool followCursor = true;
  bool breakKeys = true;
};

inline constexpr int STOPPED_EXIT_CODE = 255;
inline constexpr char CTRL_C = 3;
inline constexpr int VK_CANCEL_KEY = 3;
inline constexpr int VK_INSERT_KEY = 0x2D;

class TextWindow final : private TextScreenObserver {
 public:
  // Keys lost to a full key buffer beep at most once in this time.
  static constexpr std::chrono::seconds DROPPED_KEY_BEEP_GAP{1};

  explicit TextWindow(TextWindowHost& host) : host_(host) {}

  TextWindowSettings& settings() { return settings_; }
  const TextWindowSettings& settings() const { return settings_; }

  // Sets the font and colours; creates the window the first time.
  void createTextWindow();
  // Writes at the cursor, shows it at once, then services messages.
  void writeText(std::string_view characters);
  // The same with every byte a character: control characters are drawn as
  // symbols and never act.
  void writeWords(std::string_view characters);
  // At most capacity - 2 typed characters, then CR LF; returns their number.
  std::size_t readLine(char* buffer, std::size_t capacity);
  char readKey();
  // Handles every waiting message; true when a typed character waits.
  bool serviceMessages();
  // Columns and rows count from 1 here.
  void setCursor(int column, int row);
  int cursorRow() const;
  // Destroys the window and ends the program with exit code 0.
  [[noreturn]] void endTextWindow();
  // While held, Ctrl+C only marks the stop; letting go stops the run then,
  // if it was asked for.
  void holdBreak() { breakHeld_ = true; }
  void releaseBreak();
  // The run has ended while the window is still there: it stays, with its
  // menu working, until it is closed.
  void runEndedState();

  bool windowExists() const { return created_; }
  const TextScreen* screen() const { return screen_.get(); }
  CellPosition origin() const { return origin_; }
  CellExtent clientSize() const { return clientSize_; }
  CellExtent range() const { return range_; }
  bool caretShown() const { return caretShown_; }

  void onCreate();
  void onPaint();
  void onSize(PixelSize client);
  SizeLimits onGetMinMaxInfo();
  void onChar(char character);
  void onKeyDown(int virtualKey, bool ctrlDown);
  void onScroll(ScrollBarSide bar, int request, int thumb);
  // The left button, in client pixels: a drag selects text, which
  // Ctrl+Insert copies.
  void onMouseDown(int x, int y);
  void onMouseMove(int x, int y);
  void onMouseUp();
  const TextSelection& selection() const { return selection_; }
  void onSetFocus();
  void onKillFocus();
  void onDestroy();

 private:
  friend struct LineEcho;

  // Writing without servicing messages, for the echo of a line read.
  void writeCharacters(std::string_view characters);
  void scrollTo(int column, int row);
  void scrollToCursor();
  void showCaret();
  void hideCaret();
  [[noreturn]] void stopRun();
  std::string endedTitle() const;
  // A key came while the key buffer was full.
  void keyDropped();

  // Draws columns [left, right) of buffer row `row`, the selected part
  // black on white.
  void drawRow(int row, int left, int right);
  void drawSelectedRows(int top, int bottom);
  CellPosition cellAt(int x, int y) const;

  void drawStretch(int row, int left, int right) override;
  void scrolledUp() override;
  void bell() override;

  TextWindowHost& host_;
  TextWindowSettings settings_;
  FontMetrics font_{{8, 16}, 12};
  std::unique_ptr<TextScreen> screen_;
  KeyBuffer keys_;
  TextSelection selection_;
  bool dragging_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastDropBeep_;
  CellPosition origin_{};
  CellExtent clientSize_{};
  CellExtent range_{};
  bool everCreated_ = false;
  bool created_ = false;
  bool focused_ = false;
  bool reading_ = false;
  bool caretShown_ = false;
  bool breakHeld_ = false;
  bool breakPending_ = false;
};

}  // namespace qwell
