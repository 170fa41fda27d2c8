// SPDX-License-Identifier: MIT

#include "platform/web_input/web_input.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/charset/cp1252.h"
#include "platform/charset/shown_text.h"
#include "platform/input_decoder/input_decoder.h"

namespace qwell::platform {

namespace {

// A smooth wheel's pixels that make one notch, as a mouse wheel sends them.
constexpr double PIXELS_PER_NOTCH = 100;
// One DOM event yields at most this many wheel events: a flick of 5000 pixels is 50 notches, of
// which 10 are queued and 40 dropped.
constexpr int MOST_NOTCHES = 10;

// Looks for an exact name first, then for F1 to F12. A lone "F" is too short for the function key
// test and so stays a letter to be typed; "F13" gives nothing.
std::optional<Key> namedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named NAMES[] = {
      {"Enter", Key::Enter},    {"Tab", Key::Tab},          {"Backspace", Key::Backspace},
      {"Escape", Key::Escape},  {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
      {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Home", Key::Home},
      {"End", Key::End},        {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown},
      {"Insert", Key::Insert},  {"Delete", Key::Delete},
  };
  for (const Named& named : NAMES)
    if (named.name == name) return named.key;
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (char digit : name.substr(1)) {
      if (digit < '0' || digit > '9') return std::nullopt;
      number = number * 10 + (digit - '0');
    }
    // Needs F1 to F12 to be consecutive in Key: "F10" gives 10, so F1 + 9.
    if (number >= 1 && number <= 12) return Key(int(Key::F1) + number - 1);
  }
  return std::nullopt;
}

// The letter or digit of a key's place ("KeyA", "Digit1", "Space"), the
// same on every layout and with Option on a Mac.
std::optional<char32_t> placeCharacter(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return char32_t(code[3] - 'A' + 'a');
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return char32_t(code[5]);
  if (code == "Space") return U' ';
  return std::nullopt;
}

MouseEvent mouseEvent(Point cell, MouseButton button, MouseAction action, unsigned modifiers) {
  MouseEvent m;
  m.x = cell.x;
  m.y = cell.y;
  m.button = button;
  m.action = action;
  m.shift = (modifiers & DOM_SHIFT) != 0;
  m.ctrl = (modifiers & DOM_CTRL) != 0;
  m.alt = (modifiers & DOM_ALT) != 0;
  return m;
}

}  // namespace

std::u32string codePointsOfUtf8(const std::string& utf8) {
  std::u32string text;
  // The loop has no step of its own: decodeUtf8 must move `i` on, also past a malformed sequence,
  // or it would never end.
  for (std::size_t i = 0; i < utf8.size();)
    if (std::optional<char32_t> ch = decodeUtf8(utf8, i)) text.push_back(*ch);
  return text;
}

// Points left of or above the canvas count as column or row 0, and a cell size of 0 is taken as 1
// so that nothing divides by zero. There is no upper bound. With cells of 8 by 16, pixel (20, 40)
// is cell (2, 2).
Point WebInputMapper::cellAt(int x, int y) const {
  return {std::max(0, x) / std::max(1, cell_.width), std::max(0, y) / std::max(1, cell_.height)};
}

void WebInputMapper::translateKeyDown(const DomEvent& event, std::deque<InputEvent>& out) {
  if (event.key == "Alt" || event.key == "AltGraph") {
    // Only a fresh press arms the F10 that KeyUp sends. An auto-repeat must not, or Alt held on
    // after a click or another key would count as alone again.
    if (!event.repeat && event.key == "Alt") altAlone_ = true;
    return;
  }
  altAlone_ = false;
  KeyEvent k;
  k.shift = (event.modifiers & DOM_SHIFT) != 0;
  k.ctrl = (event.modifiers & DOM_CTRL) != 0;
  // AltGr types characters; it is no Alt (and no Ctrl, where it is both).
  bool altGraph = (event.modifiers & DOM_ALT_GRAPH) != 0;
  k.alt = (event.modifiers & DOM_ALT) != 0 && !altGraph;
  // Where AltGr is reported as Ctrl+Alt, a Ctrl left set would send the character into the branch
  // below: AltGr+E typing a euro sign would become Ctrl+E by its place.
  if (altGraph) k.ctrl = false;
  // Named keys go first because their names are several characters long and would be dropped by
  // the length test below. They keep shift, ctrl and alt.
  if (std::optional<Key> named = namedKey(event.key)) {
    k.key = *named;
    out.push_back(k);
    return;
  }
  std::u32string typed = codePointsOfUtf8(event.key);
  if (typed.size() != 1) return;  // shifts, locks, dead keys and the like
  if (k.ctrl && !k.alt) {
    // Ctrl+letter is its control code, as the terminal sends it.
    std::optional<char32_t> place = placeCharacter(event.code);
    char32_t letter = typed[0] >= U'A' && typed[0] <= U'Z' ? typed[0] - U'A' + U'a' : typed[0];
    // On a layout without Latin letters the key's place decides, so Ctrl with the Cyrillic letter
    // on KeyC still gives 'c' and then code 3. A digit's place is no letter, so Ctrl+1 sends
    // nothing.
    if (!(letter >= U'a' && letter <= U'z') && place) letter = *place;
    if (letter >= U'a' && letter <= U'z') {
      k.ch = letter - U'a' + 1;
      out.push_back(k);
    }
    return;
  }
  if (k.alt && !k.ctrl) {
    // Alt+key: the key itself with alt, by its place where it has one.
    char32_t ch = placeCharacter(event.code).value_or(typed[0]);
    if (ch >= 0x80) return;
    if (k.shift && ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
    k.ch = ch;
    // The capital already tells of Shift, so the flag is cleared: Alt+Shift+KeyA is 'A' with alt
    // only.
    k.shift = false;
    out.push_back(k);
    return;
  }
  // Ctrl and Alt together without AltGr, or the Meta key, make a shortcut and not text.
  if (k.ctrl || k.alt || (event.modifiers & DOM_META)) return;
  // A new event is sent instead of `k`, so typed text carries no shift flag; the character itself
  // already shows it.
  if (canBeTyped(typed[0])) out.push_back(KeyEvent{Key::Char, typed[0]});
}

void WebInputMapper::translateMouse(const DomEvent& event, std::deque<InputEvent>& out) {
  Point cell = cellAt(event.x, event.y);
  if (event.kind == DomEvent::Kind::MouseMove) {
    if (cell == mouse_) return;
    // Kept up to date even with no button held, since wheel events are reported at this cell.
    mouse_ = cell;
    // As a terminal reports it: motion while a button is held.
    if (held_ != MouseButton::None)
      out.push_back(mouseEvent(cell, held_, MouseAction::Move, event.modifiers));
    return;
  }
  MouseButton button = event.button == 0   ? MouseButton::Left
                       : event.button == 2 ? MouseButton::Right
                                           : MouseButton::None;
  mouse_ = cell;
  altAlone_ = false;
  // Other buttons have moved the pointer's cell and cancelled a lone Alt by now, but return before
  // `held_` is touched, so a left drag goes on.
  if (button == MouseButton::None) return;
  bool press = event.kind == DomEvent::Kind::MouseDown;
  held_ = press ? button : MouseButton::None;
  out.push_back(
      mouseEvent(cell, button, press ? MouseAction::Press : MouseAction::Release, event.modifiers));
}

void WebInputMapper::translateWheel(const DomEvent& event, std::deque<InputEvent>& out) {
  int notches = 0;
  if (event.deltaMode == 0) {
    // A touchpad sends many small steps; they count once they make a notch.
    if ((wheelPixels_ < 0) != (event.deltaY < 0)) wheelPixels_ = 0;
    // The remainder is kept between events unless the direction turns. Three steps of 40 gather
    // 120 pixels: one notch is sent and 20 stay. The cast cuts toward zero, so -150 gives -1 and
    // leaves -50.
    wheelPixels_ += event.deltaY;
    notches = int(wheelPixels_ / PIXELS_PER_NOTCH);
    wheelPixels_ -= notches * PIXELS_PER_NOTCH;
  } else {
    // Three lines make a notch, and a page is one notch. A single line rounds to 0, which the next
    // step raises to 1 so that a small turn is not lost.
    notches = event.deltaMode == 1 ? int(std::lround(event.deltaY / 3)) : int(event.deltaY);
    if (notches == 0 && event.deltaY != 0) notches = event.deltaY < 0 ? -1 : 1;
  }
  MouseButton wheel = notches < 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
  // With 0 notches the direction chosen above is WheelDown, but the loop sends nothing.
  for (int i = 0; i < std::min(std::abs(notches), MOST_NOTCHES); ++i)
    out.push_back(mouseEvent(mouse_, wheel, MouseAction::Press, event.modifiers));
}

void WebInputMapper::translate(const DomEvent& event, std::deque<InputEvent>& out) {
  switch (event.kind) {
    case DomEvent::Kind::KeyDown:
      translateKeyDown(event, out);
      return;
    case DomEvent::Kind::KeyUp:
      if (event.key == "Alt" && altAlone_) out.push_back(KeyEvent{Key::F10});
      // The release of any key ends the wait, so Alt pressed while another key is still down, and
      // that key let go first, gives no F10.
      altAlone_ = false;
      return;
    case DomEvent::Kind::MouseDown:
    case DomEvent::Kind::MouseUp:
    case DomEvent::Kind::MouseMove:
      translateMouse(event, out);
      return;
    case DomEvent::Kind::Wheel:
      translateWheel(event, out);
      return;
    case DomEvent::Kind::Paste: {
      std::u32string text = codePointsOfUtf8(event.key);
      // As long as a paste in the terminal may be.
      if (text.size() > InputDecoder::MAX_PASTE_LENGTH) text.resize(InputDecoder::MAX_PASTE_LENGTH);
      if (!text.empty()) out.push_back(PasteEvent{std::move(text)});
      return;
    }
    case DomEvent::Kind::FocusLost:
      altAlone_ = false;  // Alt+Tab to another window selects nothing here
      // The button may be released where the page doesn't see it; a stale `held_` would turn later
      // moves into a drag.
      held_ = MouseButton::None;
      return;
  }
}

}  // namespace qwell::platform
