#pragma once
// SPDX-License-Identifier: MIT
// The narrow interface between the window layer and a screen. The terminal
// backend is the only code that calls ncurses; the headless backend keeps the
// screen in memory for tests.

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cell_grid.h"
#include "platform/input_event.h"

namespace qwell::platform {

struct Image;

// The screen cannot be had: no terminal, no desktop to open a window on, or
// the desktop refuses the window. The program says why and ends with the
// exit code of a screen it cannot draw on.
class ScreenUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CursorState {
  bool visible = false;
  Point position{};
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual Size size() const = 0;
  // Shows the composed screen; sends only what changed since the last call.
  virtual void present(const CellGrid& screen, const CursorState& cursor) = 0;
  // The next input event. No timeout waits for ever; a zero timeout only polls.
  virtual std::optional<InputEvent> waitEvent(std::optional<std::chrono::milliseconds> timeout) = 0;
  virtual void beep() = 0;

  // A backend that draws in pixels keeps `picture` (whole cells of 8 by 16
  // opaque pixels, at most PICTURE_TILE_COLUMNS by PICTURE_TILE_ROWS cells)
  // and gives the slot whose tiles show it (platform/picture_tiles.h); the
  // same picture kept again gets the same slot. One that draws cells only
  // gives nothing, and pictures are drawn in cells instead.
  virtual std::optional<int> keepPicture(const Image& picture) {
    (void)picture;
    return std::nullopt;
  }

  // A screen that is a window of its own (the desktop window, the page's
  // canvas) is sized to the program's main window at its largest, and the
  // main window starts maximized in it, so that no empty desktop shows
  // around it. A terminal's size is the terminal's.
  virtual bool fitsMainWindow() const { return false; }
  // Such a screen also shows the main window's caption (the program's
  // Windows-1252 text) as its own title; a terminal's title is its own.
  virtual void setTitle(std::string_view caption) { (void)caption; }
  // Such a screen is minimized with the main window, and shown again when
  // the main window is restored (it then reports RestoreEvent when shown
  // again from outside).
  virtual void showMinimized(bool minimized) { (void)minimized; }
  // Puts text on the screen's clipboard, where it has one.
  virtual void copyText(const std::u32string& text) { (void)text; }
};

}  // namespace qwell::platform
