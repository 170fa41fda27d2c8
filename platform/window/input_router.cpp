// SPDX-License-Identifier: MIT

#include "platform/window/input_router.h"

#include <optional>
#include <vector>

#include "platform/charset/cp1252.h"
#include "platform/window/program_end.h"
#include "platform/window/window_system.h"

namespace qwell::platform {

namespace {

// The virtual key of a key event, the character it types (if any) and
// whether it goes to the menu (Alt keys and F10).
struct KeyMeaning {
  UINT virtualKey = 0;
  // Empty for keys such as the arrows, which routeKey then posts with hasChar false.
  std::optional<std::uint8_t> typed;
  bool system = false;
};

// Gives nothing for a character that Windows-1252 lacks or that maps to byte 0; routeKey then
// drops the key without posting a message.
std::optional<KeyMeaning> meaningOf(const KeyEvent& key) {
  KeyMeaning meaning;
  switch (key.key) {
    case Key::Char: {
      char32_t ch = key.ch;
      // Ctrl with a letter types its control character, however it came.
      if (key.ctrl && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) ch &= 0x1F;
      // Values 1 to 26 count as Ctrl with a letter even when key.ctrl is not set, since a terminal
      // may send just the control character: 3 gives the virtual key 'C' ('A' + 2) and types byte
      // 3.
      if (ch >= 1 && ch <= 26) {
        meaning.virtualKey = UINT('A' + ch - 1);
        meaning.typed = std::uint8_t(ch);
        break;
      }
      auto byte = unicodeToCp1252(ch);
      if (!byte || *byte == 0) return std::nullopt;
      meaning.typed = *byte;
      // Both cases of a letter share the capital's virtual key: 'q' gives 'Q' here, while the
      // typed byte stays 'q'.
      if (ch >= 'a' && ch <= 'z')
        meaning.virtualKey = UINT(ch - 'a' + 'A');
      else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        meaning.virtualKey = UINT(ch);
      else if (ch == ' ')
        meaning.virtualKey = VK_SPACE;
      else
        meaning.virtualKey = VK_OEM_OTHER;
      break;
    }
    case Key::Enter:
      meaning = {VK_RETURN, std::uint8_t(13)};
      break;
    case Key::Tab:
      meaning = {VK_TAB, std::uint8_t(9)};
      break;
    case Key::Backspace:
      meaning = {VK_BACK, std::uint8_t(8)};
      break;
    case Key::Escape:
      meaning = {VK_ESCAPE, std::uint8_t(27)};
      break;
    case Key::Up:
      meaning.virtualKey = VK_UP;
      break;
    case Key::Down:
      meaning.virtualKey = VK_DOWN;
      break;
    case Key::Left:
      meaning.virtualKey = VK_LEFT;
      break;
    case Key::Right:
      meaning.virtualKey = VK_RIGHT;
      break;
    case Key::Home:
      meaning.virtualKey = VK_HOME;
      break;
    case Key::End:
      meaning.virtualKey = VK_END;
      break;
    case Key::PageUp:
      meaning.virtualKey = VK_PRIOR;
      break;
    case Key::PageDown:
      meaning.virtualKey = VK_NEXT;
      break;
    case Key::Insert:
      meaning.virtualKey = VK_INSERT;
      break;
    case Key::Delete:
      meaning.virtualKey = VK_DELETE;
      break;
    default:
      // Counts on the function keys following F1 in the same order in Key and in the virtual keys,
      // so that F10 becomes VK_F1 + 9, which is VK_F10 in the test below.
      meaning.virtualKey = VK_F1 + UINT(int(key.key) - int(Key::F1));
      break;
  }
  meaning.system = key.alt || meaning.virtualKey == VK_F10;
  return meaning;
}

// Knows only left-button messages, so callers must filter out presses and releases of other
// buttons first.
UINT mouseMessage(MouseAction action) {
  return action == MouseAction::Press     ? WM_LBUTTONDOWN
         : action == MouseAction::Release ? WM_LBUTTONUP
                                          : WM_MOUSEMOVE;
}

bool isWheel(const MouseEvent& mouse) {
  return mouse.button == MouseButton::WheelUp || mouse.button == MouseButton::WheelDown;
}

}  // namespace

bool DoubleClickRule::press(HWND receiver, Point cell) {
  auto when = now();
  // The interval's end still counts: with 500 ms, a press exactly 500 ms after the first one pairs
  // with it.
  bool twice = receiver && receiver_ == receiver && cell_ == cell && when - when_ <= interval_;
  if (twice) {
    // With no receiver kept, a third quick press is a first press again, and a fourth can pair
    // with it.
    receiver_ = {};
  } else {
    receiver_ = receiver;
    cell_ = cell;
    when_ = when;
  }
  return twice;
}

InputRouter::InputRouter(WindowSystem& system, const WindowTree& tree, MessageQueue& queue,
                         DoubleClickRule clicks, Hooks hooks)
    : system_(system),
      tree_(tree),
      queue_(queue),
      clicks_(std::move(clicks)),
      hooks_(std::move(hooks)) {}

HWND InputRouter::setCapture(HWND window) {
  HWND old = capture_;
  // A handle that is not a window clears the capture instead of leaving the old holder in place.
  capture_ = system_.IsWindow(window) ? window : HWND{};
  return old;
}

void InputRouter::forget(HWND window) {
  if (mainWindow_ == window) mainWindow_ = {};
  if (capture_ == window) capture_ = {};
}

void InputRouter::route(const InputEvent& event) {
  if (auto* key = std::get_if<KeyEvent>(&event)) {
    routeKey(*key);
  } else if (auto* mouse = std::get_if<MouseEvent>(&event)) {
    routeMouse(*mouse);
  } else if (auto* resize = std::get_if<ResizeEvent>(&event)) {
    hooks_.resizeDesktop({resize->width, resize->height});
  } else if (std::holds_alternative<CloseRequestEvent>(event)) {
    routeCloseRequest();
  } else if (std::holds_alternative<RestoreEvent>(event)) {
    // The screen is back: so are the windows minimized with it.
    for (HWND window : std::vector<HWND>(tree_.zOrder()))
      if (system_.IsIconic(window)) system_.ShowWindow(window, SW_RESTORE);
  }
}

// A loop takes keys as they come and the mouse in desktop cells; the
// desktop still follows the terminal, and a close request ends the loop.
bool InputRouter::route(const InputEvent& event, const InputLoop& loop) {
  if (auto* key = std::get_if<KeyEvent>(&event)) return loop.handle(*key);
  if (auto* mouse = std::get_if<MouseEvent>(&event)) {
    RoutedMouse routed{mouse->x, mouse->y, mouse->button, mouse->action};
    // Uses the same clicks_ as presses on windows, with the loop's owner as receiver. Without an
    // owner nothing pairs, so doubleClick stays false.
    if (mouse->action == MouseAction::Press && mouse->button == MouseButton::Left)
      routed.doubleClick = clicks_.press(loop.owner, {mouse->x, mouse->y});
    return loop.handle(routed);
  }
  if (auto* resize = std::get_if<ResizeEvent>(&event)) {
    hooks_.resizeDesktop({resize->width, resize->height});
    return true;
  }
  if (std::holds_alternative<CloseRequestEvent>(event)) {
    routeCloseRequest();
    // The loop ends with WM_CLOSE already posted to the main window.
    return false;
  }
  return true;
}

// A loop draws before it takes each event, takes no pasted keys (no typing
// into menus), and ends with a close request.
void InputRouter::runLoop(const InputLoop& loop, Backend& backend,
                          const std::function<void()>& draw) {
  // While a close request stands, a new loop returns at once without drawing.
  while (!closeRequested_) {
    draw();
    queue_.dropPastedFirst();
    auto event = queue_.takeInput(false);
    // With nothing waiting, this fetches without a timeout and starts over, so the screen is drawn
    // and pasted keys are dropped again before the new event is taken.
    if (!event) {
      queue_.fetch(backend, std::nullopt);
      continue;
    }
    if (!route(*event, loop)) break;
  }
}

void InputRouter::routeKey(const KeyEvent& key) {
  // A key ends a mouse capture: the release that would have ended it may
  // never come.
  if (capture_) releaseCapture();
  auto meaning = meaningOf(key);
  if (!meaning) return;
  HWND focus = system_.GetFocus();
  HWND target = focus ? focus : system_.GetActiveWindow();
  // A key for a window that does not accept input is dropped silently, unlike a mouse press, which
  // beeps.
  if (!target || !tree_.acceptsInput(target)) return;
  MSG msg;
  msg.hwnd = target;
  msg.message = meaning->system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  msg.wParam = meaning->virtualKey;
  // Bit 29 is the context code of Windows key messages, set while Alt is down. F10 alone leaves it
  // clear although it goes out as a system key.
  msg.lParam = key.alt ? LPARAM(1) << 29 : 0;
  // hasChar tells whether typedChar means anything; the 0 stored for a key that types nothing is
  // only a filler.
  msg.hasChar = meaning->typed.has_value();
  msg.typedChar = meaning->typed.value_or(0);
  // Agrees with meaningOf: a bare control character counts as Ctrl held. Key::Tab types byte 9
  // too, but is not a Char and so does not set ctrlDown by itself.
  msg.ctrlDown = key.ctrl || (key.key == Key::Char && key.ch >= 1 && key.ch <= 26);
  msg.shiftDown = key.shift;
  // An icon takes keys as system keys, so that typing reaches no window.
  // A lone Esc is an ordinary key: a person presses it out of habit, and
  // the bar is reached with Alt or F10.
  if (system_.IsIconic(tree_.topLevelOf(target))) msg.message = WM_SYSKEYDOWN;
  queue_.post(msg);
}

void InputRouter::routeMouse(const MouseEvent& mouse) {
  POINT pixel{mouse.x * PIXELS_PER_COLUMN, mouse.y * PIXELS_PER_ROW};
  // The wheel is left out of the capture and goes by the pointer's position further down.
  if (capture_ && !isWheel(mouse)) {
    POINT where = pixel;
    system_.ScreenToClient(capture_, where);
    // Other buttons' presses and releases are swallowed during a capture. Left of or above the
    // client area the coordinates are negative, and -8 travels as the word 65528, so the receiver
    // must read each half as a signed 16-bit value.
    if (mouse.button == MouseButton::Left || mouse.action == MouseAction::Move)
      system_.PostMessage(capture_, mouseMessage(mouse.action), 0,
                          MAKELONG(WORD(where.x), WORD(where.y)));
    return;
  }
  HWND window = system_.WindowFromPoint(pixel);
  if (!window) return;
  if (isWheel(mouse)) {
    routeWheel(mouse, window, pixel);
    return;
  }
  if (mouse.button != MouseButton::Left && mouse.action != MouseAction::Move) return;
  if (!tree_.acceptsInput(window)) {
    if (mouse.action == MouseAction::Press) system_.MessageBeep(0);
    return;
  }
  // Taken before the activation below, so the press counts for the part of the window that was
  // under the pointer when it came.
  int hit = system_.hitTest(window, pixel);
  bool pressed = mouse.action == MouseAction::Press;
  if (pressed) {
    HWND top = tree_.topLevelOf(window);
    if (top != system_.GetActiveWindow()) system_.SetActiveWindow(top);
    // The window may be gone once the activation has run, and the lookup of its class style below
    // needs it to exist.
    if (!system_.IsWindow(window)) return;
  }
  // Moves and releases never reach clicks_, while presses on the frame do, so a frame press
  // followed by a client press on the same cell can pair.
  bool twice = pressed && clicks_.press(window, {mouse.x, mouse.y});
  if (hit == HTCLIENT) {
    POINT where = pixel;
    system_.ScreenToClient(window, where);
    UINT message = mouseMessage(mouse.action);
    // As in Windows, only a class with CS_DBLCLKS gets the double-click message; others see a
    // second plain WM_LBUTTONDOWN.
    if (twice && (tree_.find(window)->classStyle & CS_DBLCLKS)) message = WM_LBUTTONDBLCLK;
    system_.PostMessage(window, message, 0, MAKELONG(WORD(where.x), WORD(where.y)));
  } else if (pressed) {
    // Frame presses carry the hit code and desktop pixels, not client coordinates. Moves and
    // releases over the frame post nothing.
    system_.PostMessage(window, WM_NCLBUTTONDOWN, WPARAM(hit),
                        MAKELONG(WORD(pixel.x), WORD(pixel.y)));
  }
}

void InputRouter::routeWheel(const MouseEvent& mouse, HWND window, POINT pixel) {
  HWND target = window;
  // Climbs from child to parent until a window has WS_VSCROLL, and stops at the first window that
  // is not a child, so the wheel does not pass from a pop-up to its owner.
  while (target && !(system_.GetWindowStyle(target) & WS_VSCROLL) &&
         (system_.GetWindowStyle(target) & WS_CHILD))
    target = system_.GetParent(target);
  if (!target || !(system_.GetWindowStyle(target) & WS_VSCROLL)) {
    // Controls drawn inside a window without a scroll bar, such as a
    // dialog's lists, scroll by the wheel too.
    int delta = mouse.button == MouseButton::WheelUp ? WHEEL_DELTA : -WHEEL_DELTA;
    // This goes to the window under the pointer, not to the one the climb ended on. The delta sits
    // in the high word, where -120 is stored as 65416.
    if (tree_.acceptsInput(window))
      system_.PostMessage(window, WM_MOUSEWHEEL, WPARAM(MAKELONG(0, WORD(delta))),
                          MAKELONG(WORD(pixel.x), WORD(pixel.y)));
    return;
  }
  if (!tree_.acceptsInput(target)) return;
  int code = mouse.button == MouseButton::WheelUp ? SB_LINEUP : SB_LINEDOWN;
  // One notch scrolls three lines, sent as three separate line messages.
  for (int notch = 0; notch < 3; ++notch) system_.PostMessage(target, WM_VSCROLL, WPARAM(code), 0);
}

void InputRouter::routeCloseRequest() {
  closeRequested_ = true;
  // A named main window wins while it exists; otherwise the oldest window that is neither a child
  // nor a pop-up is taken.
  HWND main = system_.IsWindow(mainWindow_) ? mainWindow_ : HWND{};
  for (HWND window : tree_.creationOrder()) {
    if (main) break;
    if (!(system_.GetWindowStyle(window) & (WS_CHILD | WS_POPUP))) main = window;
  }
  // No window is left to take WM_CLOSE, so the program is ended here instead.
  if (!main) endProgram(255);
  system_.PostMessage(main, WM_CLOSE, 0, 0);
}

}  // namespace qwell::platform
