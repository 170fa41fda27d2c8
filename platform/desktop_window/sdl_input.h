#pragma once
// SPDX-License-Identifier: MIT
// SDL's keyboard, text, mouse and window events as the window layer's input
// events: keys as a terminal reports them, text as Windows-1252 characters,
// the mouse in cells, Alt pressed and released alone as F10, the close
// button as Alt+F4 (the system menu's Close), Shift+Insert and the middle
// button as a paste of the clipboard.

#include <deque>

#include "platform/cell_grid.h"
#include "platform/input_event.h"

// SDL's own types, defined where SDL is called alone.
union SDL_Event;
struct SDL_KeyboardEvent;

namespace qwell::platform {

class SdlInputMapper {
 public:
  // `cellPixels`: one cell's size in window pixels (8 and 16 times the scale).
  explicit SdlInputMapper(Size cellPixels) : cell_(cellPixels) {}
  void setCellPixels(Size cellPixels) { cell_ = cellPixels; }
  // The window's size in cells as the program knows it.
  void setCells(Size cells) { cells_ = cells; }

  // Appends what `event` means to `out` (often nothing). A window resize
  // gives the new size in cells, once per size.
  void translate(const SDL_Event& event, std::deque<InputEvent>& out);

 private:
  void translateKey(const SDL_KeyboardEvent& key, std::deque<InputEvent>& out);
  void translateText(const char* utf8, std::deque<InputEvent>& out);
  void translateMouse(const SDL_Event& event, std::deque<InputEvent>& out);
  void pasteClipboard(std::deque<InputEvent>& out);
  Point cellAt(int x, int y) const;

  Size cell_;
  Size cells_{};           // the window's size in cells as last reported
  bool altAlone_ = false;  // Alt is down and nothing else happened since
  bool dropText_ = false;  // the text of a key already reported with Alt
  Point mouse_{};          // the cell under the pointer
  MouseButton held_ = MouseButton::None;
};

}  // namespace qwell::platform
