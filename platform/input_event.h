#pragma once
// SPDX-License-Identifier: MIT
// What the user does, as the backends report it: keys, mouse, resizes,
// pasted text and requests to end (signals).

#include <string>
#include <variant>

namespace qwell::platform {

enum class Key {
  Char,  // a character; see KeyEvent::ch
  Enter,
  Tab,
  Backspace,
  Escape,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct KeyEvent {
  Key key = Key::Char;
  char32_t ch = 0;  // for Key::Char: the Unicode character (Ctrl+C arrives as ch 3)
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseButton { None, Left, Middle, Right, WheelUp, WheelDown };
enum class MouseAction { Press, Release, Move };

struct MouseEvent {
  int x = 0;  // cell column, from 0
  int y = 0;  // cell row, from 0
  MouseButton button = MouseButton::None;
  MouseAction action = MouseAction::Press;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

struct ResizeEvent {
  int width = 0;
  int height = 0;
  friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

// Text pasted as one piece (bracketed paste).
struct PasteEvent {
  std::u32string text;
  friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

// SIGTERM or SIGHUP: end as closing the window does.
struct CloseRequestEvent {
  friend bool operator==(const CloseRequestEvent&, const CloseRequestEvent&) = default;
};

// A screen that is a window of its own, minimized with the main window, is
// shown again from outside (the desktop's task bar): the minimized window
// comes back.
struct RestoreEvent {
  friend bool operator==(const RestoreEvent&, const RestoreEvent&) = default;
};

using InputEvent =
    std::variant<KeyEvent, MouseEvent, ResizeEvent, PasteEvent, CloseRequestEvent, RestoreEvent>;

}  // namespace qwell::platform
