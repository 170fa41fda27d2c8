#pragma once
// SPDX-License-Identifier: MIT
// The page's keyboard, mouse, wheel and paste events, as the page's script
// hands them over, turned into the window layer's input events: keys as a
// terminal reports them, typed text as Windows-1252 characters, the mouse in
// cells, Alt pressed and released alone as F10. No browser here, so that the
// mapping is tested like any other code.

#include <deque>
#include <string>

#include "platform/cell_grid.h"
#include "platform/input_event.h"

namespace qwell::platform {

enum DomModifier : unsigned {
  DOM_SHIFT = 1,
  DOM_CTRL = 2,
  DOM_ALT = 4,
  DOM_ALT_GRAPH = 8,  // AltGr, which types characters
  DOM_META = 16,
};

// One event of the page, in the names the browser gives it.
struct DomEvent {
  enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Wheel, Paste, FocusLost };
  Kind kind = Kind::KeyDown;
  std::string key;   // KeyboardEvent.key ("a", "Enter", "F10"), or the pasted text
  std::string code;  // KeyboardEvent.code ("KeyA"), the key's place whatever the layout
  unsigned modifiers = 0;
  bool repeat = false;
  int x = 0;  // the pointer in the canvas's own pixels
  int y = 0;
  int button = 0;  // MouseEvent.button: 0 left, 1 middle, 2 right
  double deltaY = 0;
  int deltaMode = 0;  // WheelEvent.deltaMode: 0 pixels, 1 lines, 2 pages
};

class WebInputMapper {
 public:
  // `cellPixels`: one cell's size in the canvas's pixels.
  void setCellPixels(Size cellPixels) { cell_ = cellPixels; }

  // Appends what `event` means to `out` (often nothing).
  void translate(const DomEvent& event, std::deque<InputEvent>& out);

 private:
  void translateKeyDown(const DomEvent& event, std::deque<InputEvent>& out);
  void translateMouse(const DomEvent& event, std::deque<InputEvent>& out);
  void translateWheel(const DomEvent& event, std::deque<InputEvent>& out);
  Point cellAt(int x, int y) const;

  Size cell_{8, 16};
  bool altAlone_ = false;  // Alt is down and nothing else happened since
  Point mouse_{};          // the cell under the pointer
  MouseButton held_ = MouseButton::None;
  double wheelPixels_ = 0;  // a notch's worth of a smooth wheel, gathered
};

// UTF-8 as code points; a malformed sequence gives nothing for its bytes.
std::u32string codePointsOfUtf8(const std::string& utf8);

}  // namespace qwell::platform
