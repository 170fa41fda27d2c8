#pragma once
// SPDX-License-Identifier: MIT
// What the text window asks of the window system it lives in: its one
// window, drawing into the client area, scroll bars, the caret and the
// message queue. Pixel coordinates are client coordinates.

#include <chrono>
#include <string>
#include <string_view>

#include "shell/text_model/text_view_geometry.h"

namespace qwell {

struct FontMetrics {
  PixelSize cell;  // widest character; height plus external leading
  int ascent = 0;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class TextWindowHost {
 public:
  virtual ~TextWindowHost() = default;

  // Makes the drawing colours (white on black) and the fixed-pitch font
  // current; returns the font's metrics.
  virtual FontMetrics selectTextFont() = 0;
  virtual void deleteTextFont() = 0;
  // Creates, shows and updates the window; the window procedure runs for
  // its first messages before this returns.
  virtual void createWindow(const std::string& title) = 0;
  virtual void destroyWindow() = 0;
  virtual void setTitle(const std::string& title) = 0;
  virtual void enableCloseItem(bool enabled) = 0;
  virtual WindowMetrics windowMetrics(PixelSize cell) = 0;

  // Draws inside a paint: the part of the client area that needs it.
  virtual PixelRect beginPaint() = 0;
  virtual void endPaint() = 0;
  // White on black in the fixed-pitch font; inside a paint or not.
  virtual void drawText(int x, int y, std::string_view characters) = 0;
  // The same black on white, for the selected part of a row.
  virtual void drawSelectedText(int x, int y, std::string_view characters) = 0;
  virtual void scrollClient(int dx, int dy) = 0;
  // Paints what is invalid now.
  virtual void update() = 0;
  virtual void setScrollRange(ScrollBarSide bar, int maximum) = 0;
  virtual void setScrollPosition(ScrollBarSide bar, int position) = 0;

  virtual void createCaret(int width, int height) = 0;
  virtual void setCaretPosition(int x, int y) = 0;
  virtual void showCaret() = 0;
  virtual void hideCaret() = 0;
  virtual void destroyCaret() = 0;
  virtual void beep() = 0;
  // Mouse messages come to the window wherever the pointer goes, until
  // released.
  virtual void captureMouse(bool captured) = 0;
  // Puts the program's text on the screen's clipboard, where it has one.
  virtual void copyToClipboard(std::string_view text) = 0;
  // The time of day, for pacing what is sounded.
  virtual std::chrono::steady_clock::time_point now() = 0;

  // Takes every waiting message off the queue and dispatches it; false when
  // the quit message was among them.
  virtual bool dispatchWaitingMessages() = 0;
  virtual void waitMessage() = 0;
  virtual void postQuit() = 0;
  // Ends the program from wherever it is; does not return.
  [[noreturn]] virtual void endProgram(int exitCode) = 0;
};

}  // namespace qwell
