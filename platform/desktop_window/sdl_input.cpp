// SPDX-License-Identifier: MIT

#include "platform/desktop_window/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/charset/cp1252.h"
#include "platform/input_decoder/input_decoder.h"

namespace qwell::platform {

namespace {

// Turns SDL's key, text, mouse and window events into the program's input events, added to the
// caller's queue. A key press gives an event itself for named keys and for Ctrl or Alt
// combinations; plain characters come from the text event SDL sends after it. State links one
// event to the next: altAlone_ holds while Alt is down with nothing else used, dropText_ discards
// the text of an Alt combination, and mouse_ and held_ keep the last cell and the button held
// there.
std::optional<Key> namedKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_INSERT:
      return Key::Insert;
    case SDLK_DELETE:
      return Key::Delete;
    default:
      break;
  }
  // Counts from F1 in both sets, so F3 becomes Key::F1 plus 2; Key must keep its function keys in
  // this order without gaps.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return Key(int(Key::F1) + (sym - SDLK_F1));
  return std::nullopt;
}

// The keypad's keys with Num Lock off, which type no text.
std::optional<Key> keypadKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8:
      return Key::Up;
    case SDLK_KP_2:
      return Key::Down;
    case SDLK_KP_4:
      return Key::Left;
    case SDLK_KP_6:
      return Key::Right;
    case SDLK_KP_7:
      return Key::Home;
    case SDLK_KP_1:
      return Key::End;
    case SDLK_KP_9:
      return Key::PageUp;
    case SDLK_KP_3:
      return Key::PageDown;
    case SDLK_KP_0:
      return Key::Insert;
    case SDLK_KP_PERIOD:
      return Key::Delete;
    default:
      return std::nullopt;
  }
}

// UTF-8 as code points, through SDL's own converter; malformed text gives
// nothing.
std::u32string codePoints(const char* utf8) {
  std::u32string text;
  // The length includes the closing null, which becomes four zero bytes and ends the loop below.
  char* converted = SDL_iconv_string("UTF-32LE", "UTF-8", utf8, SDL_strlen(utf8) + 1);
  if (!converted) return text;
  const auto* units = reinterpret_cast<const unsigned char*>(converted);
  for (std::size_t i = 0;; i += 4) {
    // Put together byte by byte, lowest first, so the result does not depend on the machine's byte
    // order or on alignment.
    char32_t ch = char32_t(units[i]) | char32_t(units[i + 1]) << 8 | char32_t(units[i + 2]) << 16 |
                  char32_t(units[i + 3]) << 24;
    if (ch == 0) break;
    text.push_back(ch);
  }
  SDL_free(converted);
  return text;
}

MouseButton buttonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    default:
      return MouseButton::None;
  }
}

MouseEvent mouseEvent(Point cell, MouseButton button, MouseAction action) {
  MouseEvent m;
  m.x = cell.x;
  m.y = cell.y;
  m.button = button;
  m.action = action;
  // SDL's mouse events carry no modifiers, so the keyboard's current state is asked for.
  SDL_Keymod mods = SDL_GetModState();
  m.shift = (mods & KMOD_SHIFT) != 0;
  m.ctrl = (mods & KMOD_CTRL) != 0;
  m.alt = (mods & KMOD_ALT) != 0;
  return m;
}

bool isAltKey(SDL_Keycode sym) {
  return sym == SDLK_LALT || sym == SDLK_RALT;
}

}  // namespace

Point SdlInputMapper::cellAt(int x, int y) const {
  // A drag can leave the window: positions left of or above it count as 0, while those past the
  // other edges give cells outside the grid. With cells 16 pixels wide, -5 gives column 0 and 35
  // gives column 2.
  return {std::max(0, x) / std::max(1, cell_.width), std::max(0, y) / std::max(1, cell_.height)};
}

void SdlInputMapper::pasteClipboard(std::deque<InputEvent>& out) {
  if (!SDL_HasClipboardText()) return;
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return;
  std::u32string text = codePoints(utf8);
  SDL_free(utf8);
  // As long as a paste in the terminal may be.
  if (text.size() > InputDecoder::MAX_PASTE_LENGTH) text.resize(InputDecoder::MAX_PASTE_LENGTH);
  if (!text.empty()) out.push_back(PasteEvent{std::move(text)});
}

void SdlInputMapper::translateKey(const SDL_KeyboardEvent& key, std::deque<InputEvent>& out) {
  SDL_Keycode sym = key.keysym.sym;
  Uint16 mods = key.keysym.mod;
  if (key.type == SDL_KEYUP) {
    // Alt pressed and let go with nothing between acts as F10. Another key, a mouse button or loss
    // of focus clears the flag first.
    if (isAltKey(sym) && altAlone_) out.push_back(KeyEvent{Key::F10});
    altAlone_ = false;
    return;
  }
  if (isAltKey(sym)) {
    // A held Alt repeats its key-down. Counting the repeats would set the flag again after another
    // key had cleared it, and letting go would then send F10.
    if (!key.repeat) altAlone_ = true;
    return;
  }
  altAlone_ = false;
  // An Alt combination may bring no text event; without this reset the next plain character would
  // be lost.
  dropText_ = false;
  KeyEvent k;
  k.shift = (mods & KMOD_SHIFT) != 0;
  k.ctrl = (mods & KMOD_CTRL) != 0;
  // AltGr types characters; it is no Alt.
  k.alt = (mods & KMOD_ALT) != 0 && !(mods & KMOD_MODE);
  std::optional<Key> named = namedKey(sym);
  // With Num Lock on, the keypad's digits arrive as text, so they are taken as movement keys only
  // when it is off.
  if (!named && !(mods & KMOD_NUM)) named = keypadKey(sym);
  if (named) {
    if (*named == Key::Insert && k.shift && !k.ctrl && !k.alt) return pasteClipboard(out);
    k.key = *named;
    out.push_back(k);
    return;
  }
  if (sym <= 0 || sym >= 0x7F || sym < 0x20) return;  // shifts, locks and the like
  // Ctrl+C gives 'c' - 'a' + 1 = 3. Ctrl with a character other than a letter gives nothing, and
  // Ctrl and Alt together fall through to whatever text SDL sends.
  if (k.ctrl && !k.alt) {
    // Ctrl+letter is its control code, as the terminal sends it.
    if (sym >= 'a' && sym <= 'z') {
      k.ch = char32_t(sym - 'a' + 1);
      out.push_back(k);
    }
    return;
  }
  if (k.alt && !k.ctrl) {
    // Alt+key: the key itself with alt; the text SDL also sends for it is
    // not typed.
    char32_t ch = char32_t(sym);
    // Alt+Shift+F becomes 'F' with alt alone: the capital already carries the shift, which is
    // cleared below.
    if (k.shift && ch >= 'a' && ch <= 'z') ch = ch - 'a' + 'A';
    k.ch = ch;
    k.shift = false;
    out.push_back(k);
    dropText_ = true;
  }
  // Everything else arrives as text.
}

void SdlInputMapper::translateText(const char* utf8, std::deque<InputEvent>& out) {
  // Discards one text event only, the one that belongs to the Alt combination just sent.
  if (dropText_) {
    dropText_ = false;
    return;
  }
  for (char32_t ch : codePoints(utf8)) {
    // A character that cannot be typed is left out; the others of the same text still go through.
    if (!canBeTyped(ch)) continue;
    KeyEvent k;
    k.key = Key::Char;
    k.ch = ch;
    out.push_back(k);
  }
}

void SdlInputMapper::translateMouse(const SDL_Event& event, std::deque<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton button = buttonOf(event.button.button);
      if (button == MouseButton::None) return;
      mouse_ = cellAt(event.button.x, event.button.y);
      bool press = event.type == SDL_MOUSEBUTTONDOWN;
      altAlone_ = false;
      if (button == MouseButton::Middle) {
        // The middle button pastes on the press and sends no mouse event. It leaves held_ alone,
        // so a drag with another button goes on.
        if (press) pasteClipboard(out);
        return;
      }
      held_ = press ? button : MouseButton::None;
      out.push_back(mouseEvent(mouse_, button, press ? MouseAction::Press : MouseAction::Release));
      return;
    }
    case SDL_MOUSEMOTION: {
      Point cell = cellAt(event.motion.x, event.motion.y);
      // Moves of a few pixels inside one cell give nothing, which keeps the queue to one event for
      // each cell entered.
      if (cell == mouse_) return;
      mouse_ = cell;
      // As a terminal reports it: motion while a button is held.
      if (held_ != MouseButton::None) out.push_back(mouseEvent(cell, held_, MouseAction::Move));
      return;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      MouseButton wheel = notches > 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
      // Each notch is one press without a release, so 3 gives three WheelUp events. One SDL event
      // gives at most 10, and a sideways scroll, with y at 0, gives none.
      for (int i = 0; i < std::min(std::abs(notches), 10); ++i)
        out.push_back(mouseEvent(mouse_, wheel, MouseAction::Press));
      return;
    }
    default:
      return;
  }
}

void SdlInputMapper::translate(const SDL_Event& event, std::deque<InputEvent>& out) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      translateKey(event.key, out);
      return;
    case SDL_TEXTINPUT:
      translateText(event.text.text, out);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      translateMouse(event, out);
      return;
    case SDL_QUIT:
      // SIGTERM or SIGINT, which SDL reports so.
      out.push_back(CloseRequestEvent{});
      return;
    case SDL_WINDOWEVENT:
      // The close button arrives as Alt+F4, the same way as from the keyboard, so the program can
      // still ask before it ends.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        KeyEvent close;
        close.key = Key::F4;
        close.alt = true;
        out.push_back(close);
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Rounded down to whole cells, at least one. With cells 16 pixels wide, going from 1280 to
        // 1290 pixels keeps 80 columns and sends no event.
        Size cells{std::max(1, event.window.data1 / std::max(1, cell_.width)),
                   std::max(1, event.window.data2 / std::max(1, cell_.height))};
        if (cells != cells_) {
          cells_ = cells;
          out.push_back(ResizeEvent{cells.width, cells.height});
        }
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
        out.push_back(RestoreEvent{});
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        altAlone_ = false;  // Alt+Tab to another window selects nothing here
        // The release may happen over another window and never arrive here; without this, later
        // motion would count as a drag.
        held_ = MouseButton::None;
      }
      return;
    default:
      return;
  }
}

}  // namespace qwell::platform
